#pragma once

#include <QDialog>

class QLabel;
class QFrame;

namespace aos {
class PictureBox;
class StatusPanels;
} // namespace aos

// The rule set window of training: the safety rules open their question list at once;
// the technical operating rules lead on to the staff category window.
class TForm7 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm7(QWidget *owner = nullptr);

    QFrame *Panel6;
    QLabel *Panel3;
    QLabel *Label2;          // "ОБУЧЕНИЕ"
    aos::PictureBox *Panel2; // technical operating rules
    aos::PictureBox *Image2;
    aos::PictureBox *Panel1; // safety rules
    aos::PictureBox *Image1;
    aos::PictureBox *Panel4; // close
    aos::PictureBox *Image3;
    aos::StatusPanels *StatusBar1;

    void Panel1Click(); // the safety rules' question list
    void Panel2Click(); // the staff category window
    void Panel4Click(); // close

private:
    aos::PictureBox *band(QLatin1StringView name, const QString &caption, const QColor &colour);
};
