#pragma once

#include "simulator/filterexercise.h"
#include "simulator/paintedflow.h"

#include <QWidget>

class Arrow_DN;
class line_D;
class line_U;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolButton;
class Rect_fill;
class Ventil_right;
class Ventilleft;
class arrow_Up;

namespace aos {
class PictureBox;
namespace sim {
class FlowOverlay;
}
} // namespace aos

// The sodium-cation filter exercise: a mimic diagram of the filter on which the trainee
// sets the valves for filtering, regeneration and loosening, checks them stage by stage
// and, in filtering, sees the water run through the pipes. The exercise itself lives in
// aos::sim::FilterExercise; the window shows its state and paints the flow.
class Tform25 : public QWidget, private aos::sim::FilterExercise::Display
{
    Q_OBJECT

public:
    explicit Tform25(QWidget *parent = nullptr);
    ~Tform25() override;

    const aos::sim::FilterExercise &exercise() const { return m_exercise; }
    // Whether a check or reset is painting the flow at this moment.
    bool isPainting() const { return m_painting; }

    QMenuBar *MainMenu1;
    QAction *N1; // "Фильтрование"
    QAction *N2; // "Регенерация"
    QAction *N3; // "Взрыхление"
    QMenu *N4;   // "Установки"
    QMenu *N5;   // "Скорость закраски"
    QAction *N11;
    QAction *N21;
    QAction *N51;
    QAction *N101;
    QAction *N301;

    // The diagram; every control below lies on it and takes its positions from it.
    QWidget *Schema;
    line_U *line_U1, *line_U2, *line_U3, *line_U4, *line_U5, *line_U6, *line_U7, *line_U8, *line_U9,
        *line_U10, *line_U11, *line_U12, *line_U13, *line_U14, *line_U15, *line_U16, *line_U17;
    line_D *line_D1, *line_D2, *line_D3, *line_D4, *line_D5, *line_D6, *line_D7, *line_D8, *line_D9,
        *line_D10, *line_D11;
    Arrow_DN *Arrow_DN1;
    arrow_Up *arrow_Up1;
    arrow_Up *arrow_Up2;
    Rect_fill *Rect_fill1;
    Ventilleft *Na1;
    Ventilleft *Na2;
    Ventilleft *Ventilleft3;
    Ventil_right *Na3;
    Ventil_right *Na4;
    Ventil_right *Na5;
    Ventil_right *Ventil_right3;
    aos::PictureBox *Image1; // flow meter on the inlet
    aos::PictureBox *Image2; // flow meter on the loosening outlet
    aos::PictureBox *Image3; // flow meter on the regeneration solution line
    aos::PictureBox *Image4; // Na4 +
    aos::PictureBox *Image5; // Na4 -

    QLabel *Label1;  // "Na I ст." in the filter body
    QLabel *Label2;  // "Na I"
    QLabel *Label3;  // "Na 2"
    QLabel *Label4;  // "Na4"
    QLabel *Label5;  // instruction line
    QLabel *Label6;  // "Na5"
    QLabel *Label7;  // stage line
    QLabel *Label8;  // "Регенерационный  "
    QLabel *Label9;  // "раствор"
    QLabel *Label10; // "на бак-реактор"
    QLabel *Label11; // second message line
    QLabel *Label12; // mode line
    QLabel *Label13; // "кгс/см"
    QLabel *Label14; // its raised "2"

    QLineEdit *F1;
    QLineEdit *f2;
    QLineEdit *F3;
    QLineEdit *P1;
    QLineEdit *P2;
    QLineEdit *P3;
    QLineEdit *Hardness;

    QToolButton *NaIplus;
    QToolButton *NaIminus;
    QToolButton *SpeedButton2; // Na2 +
    QToolButton *SpeedButton3; // Na2 -
    QToolButton *SpeedButton4; // hardness +
    QToolButton *SpeedButton5; // hardness -
    QToolButton *SpeedButton6; // Na5 open
    QToolButton *SpeedButton7; // Na5 close
    QToolButton *SpeedButton1; // closes the window
    QPushButton *BitBtn1;      // "КОНТРОЛЬ"
    QPushButton *BitBtn2;      // "Повторить ?"
    QTimer *Timer1;            // valve movement display

    void N1Click();
    void N2Click();
    void N3Click();
    void N11Click();
    void N21Click();
    void N51Click();
    void N101Click();
    void N301Click();
    void NaIplusClick();
    void NaIminusClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Image4Click();
    void Image5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // FilterExercise::Display
    void paintPipe(const aos::sim::PipeRun &run, const QColor &colour, quint16 speedFactor) override;
    void showAlert(const QString &message) override;

    void createMenu();
    void createDiagram();
    void createReadouts();
    void createControls();
    void createCheckPanel();
    void connectHandlers();

    // Shows the exercise's texts and valve colours.
    void showExercise();
    // Runs an operation of the exercise and shows the outcome.
    void operate(void (aos::sim::FilterExercise::*operation)());
    int pathPixels() const;

    aos::sim::FilterExercise m_exercise;
    aos::sim::PaintedFlow m_flow;
    aos::sim::FlowOverlay *m_overlay = nullptr;
    bool m_painting = false;
};
