#pragma once

#include "simulator/filterexercise.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace aos {

class DownArrow;
class HorizontalPipe;
class HorizontalValve;
class PictureBox;
class UpArrow;
class Vessel;
class VerticalPipe;
class VerticalValve;
namespace sim {
class FlowPainter;
}

// The sodium-cation filter exercise: a mimic diagram of the filter on which the trainee
// sets the valves for filtering, regeneration and loosening, checks them stage by stage
// and, in filtering, sees the water run through the pipes. The exercise itself lives in
// sim::FilterExercise; the window shows its state and paints the flow.
class FilterExerciseWindow : public QWidget, private sim::FilterExercise::Display
{
    Q_OBJECT

public:
    explicit FilterExerciseWindow(QWidget *parent = nullptr);
    ~FilterExerciseWindow() override;

    const sim::FilterExercise &exercise() const { return m_exercise; }
    // Whether a check or reset is painting the flow at this moment.
    bool isPainting() const;

    QAction *filteringAction;    // "Фильтрование"
    QAction *regenerationAction; // "Регенерация"
    QAction *looseningAction;    // "Взрыхление"
    QAction *oneSecondAction;    // "Установки" / "Скорость закраски" / "1 с"
    QAction *twoSecondsAction;
    QAction *fiveSecondsAction;
    QAction *tenSecondsAction;
    QAction *thirtySecondsAction;

    // The diagram; every control below lies on it and takes its positions from it.
    QWidget *diagramPanel;
    VerticalPipe *inletPipe, *inletDropPipe, *inletRiserLowerPipe, *inletRiserUpperPipe, *filterInletPipe,
        *filterOutletPipe, *outletRiserPipe, *na4FeedPipe, *na4OutletPipe, *looseningOutletPipe, *na5FeedPipe,
        *drainPipe, *solutionInletPipe, *na3FeedPipe, *na3OutletPipe, *airVentFeedPipe, *airVentOutletPipe;
    HorizontalPipe *na1FeedPipe, *na1OutletPipe, *solutionJoinPipe, *filterFeedPipe, *na2FeedPipe, *na2OutletPipe,
        *looseningBranchPipe, *topImpulsePipe, *bottomImpulsePipe, *samplingFeedPipe, *samplingOutletPipe;
    DownArrow *inletArrow;
    UpArrow *outletArrow;
    UpArrow *looseningOutletArrow;
    Vessel *filterVessel;
    HorizontalValve *na1Valve;
    HorizontalValve *na2Valve;
    HorizontalValve *samplingValve;
    VerticalValve *na3Valve;
    VerticalValve *na4Valve;
    VerticalValve *na5Valve;
    VerticalValve *airVentValve;
    PictureBox *inletFlowMeterPicture;
    PictureBox *looseningFlowMeterPicture;
    PictureBox *solutionFlowMeterPicture;
    PictureBox *openNa4Picture;
    PictureBox *closeNa4Picture;

    QLabel *filterLabel; // "Na I ст." in the filter body
    QLabel *na1Label;    // "Na I"
    QLabel *na2Label;    // "Na 2"
    QLabel *na4Label;    // "Na4"
    QLabel *instructionLabel;
    QLabel *na5Label; // "Na5"
    QLabel *stageLabel;
    QLabel *solutionCaptionTopLabel;    // "Регенерационный  "
    QLabel *solutionCaptionBottomLabel; // "раствор"
    QLabel *reactorTankLabel;           // "на бак-реактор"
    QLabel *messageLabel;
    QLabel *modeLabel;
    QLabel *pressureUnitLabel;       // "кгс/см"
    QLabel *pressureUnitSquareLabel; // its raised "2"

    QLineEdit *na2FlowEdit;
    QLineEdit *solutionFlowEdit;
    QLineEdit *na4FlowEdit;
    QLineEdit *topPressureEdit;
    QLineEdit *bottomPressureEdit;
    QLineEdit *solutionPressureEdit;
    QLineEdit *hardnessEdit;

    QToolButton *openNa1Button;
    QToolButton *closeNa1Button;
    QToolButton *openNa2Button;
    QToolButton *closeNa2Button;
    QToolButton *raiseHardnessButton;
    QToolButton *lowerHardnessButton;
    QToolButton *openNa5Button;
    QToolButton *closeNa5Button;
    QToolButton *closeButton;
    QPushButton *checkButton; // "КОНТРОЛЬ"
    QPushButton *resetButton; // "Повторить ?"
    QTimer *valveMovementTimer;

    void chooseFiltering();
    void chooseRegeneration();
    void chooseLoosening();
    void openNa1();
    void closeNa1();
    void openNa2Step();
    void closeNa2Step();
    void openNa4Step();
    void closeNa4Step();
    void openNa5();
    void closeNa5();
    void raiseHardness();
    void lowerHardness();
    void check();
    void reset();
    void closeWindow();
    void showValveMovement();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // FilterExercise::Display
    void paintPipe(const sim::PipeRun &run, const QColor &colour, quint16 speedFactor) override;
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
    void operate(void (sim::FilterExercise::*operation)());
    int pathPixels() const;

    sim::FilterExercise m_exercise;
    // Paints the flow; while it does, Esc finishes the painting at once and other input waits.
    sim::FlowPainter *m_painter = nullptr;
};

} // namespace aos
