#pragma once

#include <QDialog>
#include <QLatin1StringView>
#include <QList>
#include <QSize>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace aos {

class WholeLinesTextView;

namespace exam {
struct Question;
}

// An exam question window: the question, its options each with an option box, the
// examinee's name, a clock and a date. The examinee ticks one option and presses the answer
// button; the answer goes to the result log with its mark, the question leaves the exam
// question file, and the continue window takes over. The examinee is never shown a verdict.
//
// The exam side fills the window (loadQuestion()) after showing it, from the exam session's
// question on screen, and the answer goes back to the session. Hidden labels show what the
// session logs, written from it and never read: the key (firstKeyLabel, secondKeyLabel,
// thirdKeyLabel), the question place (questionPlaceLabel), the question text
// (questionTextLabel), the option texts (the option labels) and the mark (markLabel). A
// question without a key leaves the mark as it stands, so the log gets the window's previous
// mark or, at first, Design::markCaption (by default "Label6", the control's name).
class ExamWindow : public QDialog
{
    Q_OBJECT

public:
    // What distinguishes the members of the family.
    struct Design
    {
        QLatin1StringView designedName;
        QString caption;
        QSize size; // outer size
        bool sizeable = true;
        QList<QLatin1StringView> optionViews; // the views' object names, option 1 first
        int optionWidth = 459;
        int optionIndent = 0; // a narrow column starts this far right
        bool pictures = false;
        bool helpShowsMessage = true;
        bool emptiesOnCreation = false;
        QString markCaption = QStringLiteral("Label6");
    };

    static QString helpText();

    // Shows `question` to `examinee`: key, question, title and name, place, then option by
    // option. A picture that cannot be loaded stops the filling there with AppError; what was
    // filled before stays.
    void loadQuestion(const exam::Question &question, const QString &examinee);

    int optionCount() const { return int(m_optionBoxes.size()); }
    const QList<QCheckBox *> &optionBoxes() const { return m_optionBoxes; }
    const QList<QLabel *> &optionLabels() const { return m_optionLabels; }
    // The option texts (OptionText) or pictures (picture window), option 1 first.
    const QList<QWidget *> &optionViews() const { return m_optionViews; }
    // The option ticked now, 1-based; 0 when none is (a greyed box counts as ticked).
    int chosenOption() const;

    QLabel *questionsLabel; // "Вопросы"
    QLabel *ruleSetTitleLabel;
    WholeLinesTextView *questionText;
    QLabel *clockCaptionLabel; // "Время"
    QLabel *clockLabel;
    QLabel *dateCaptionLabel; // "Дата"
    QLabel *dateLabel;
    QLabel *nameCaptionLabel; // "Ф.И.О."
    QLineEdit *examineeNameEdit;
    // Hidden: what the answer logs.
    QLabel *firstKeyLabel;
    QLabel *secondKeyLabel;
    QLabel *thirdKeyLabel;
    QLabel *questionTextLabel;
    QLabel *questionPlaceLabel;
    QLabel *markLabel;
    QLabel *listNoteLabel;       // hidden as well, never set
    QPushButton *answerButton;   // "Ответить", or "OТВЕТ" in the picture window
    QAbstractButton *helpButton; // "Help", or "ПОМОЩЬ" in the picture window
    QTimer *clockTimer;

    // Event handlers.
    void toggleOption(int option); // an examinee's click on option box `option`
    void answer();
    void showHelp();
    void updateClock();

    void reject() override;

protected:
    explicit ExamWindow(const Design &design, QWidget *parent = nullptr);
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *createHeader();
    QWidget *createWorkArea(const Design &design);
    QWidget *createLetterStrip();
    void createHiddenLabels(const Design &design);

    void fillOption(int option, const QString &content);
    void emptyContent();
    void untickAll();

    QList<QCheckBox *> m_optionBoxes;
    QList<QLabel *> m_optionLabels;
    QList<QWidget *> m_optionViews;
    bool m_pictures = false;
    bool m_helpShowsMessage = true;
    QString m_standingMark; // the mark this window logged last
};

} // namespace aos
