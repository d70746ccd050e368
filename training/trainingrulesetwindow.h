#pragma once

#include <QDialog>

class QLabel;
class QFrame;

namespace aos {

class PictureBox;
class StatusPanels;

// The rule set window of training: the safety rules open their question list at once;
// the technical operating rules lead on to the staff category window.
class TrainingRuleSetWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TrainingRuleSetWindow(QWidget *owner = nullptr);

    QFrame *topStripFrame;
    QLabel *titleFrame;
    QLabel *titleLabel;             // "ОБУЧЕНИЕ"
    PictureBox *operatingRulesBand; // "Правила технической эксплуатации"
    PictureBox *operatingRulesPicture;
    PictureBox *safetyRulesBand; // "Правила техники безопасности"
    PictureBox *safetyRulesPicture;
    PictureBox *closePanel;
    PictureBox *closePicture;
    StatusPanels *statusPanels;

    void openSafetyRules();
    void openOperatingRules(); // the staff category window
    void closeWindow();

private:
    PictureBox *band(QLatin1StringView name, const QString &caption, const QColor &colour);
};

} // namespace aos
