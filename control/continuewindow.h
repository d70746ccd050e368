#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace aos {
class ExamArchiving;
class StatusPanels;
struct RuleSet;
} // namespace aos

// The continue window of an exam: shown when the examinee has been registered and after
// every answer; leads on to the list of questions still to answer, and ends the run once the
// last answer has been handed over.
class ContinueWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ContinueWindow(QWidget *owner = nullptr);

    static QString lastQuestionText(); // "Ответ на последний вопрос..."

    // Registration hands the exam over: shown with the number of drawn questions.
    void startExam(const QString &name, qint64 questionCount, const aos::RuleSet &ruleSet);
    // An exam window hands back after an answer: shown with the count before the answered
    // question was removed.
    void answerHandedOver(const QString &name, const QString &title, qint64 remainingBefore);

    QLabel *headingLabel;        // "Контроль знаний"
    QPushButton *continueButton; // "Продолжить..."
    QLabel *lastQuestionLabel; // "Ответ на последний вопрос..." when the next answer is the last
    QLabel *countTitleLabel;   // "Количество"
    QLabel *countUnitLabel;    // "вопросов"
    QLineEdit *questionCountEdit;
    QToolButton *closeButton; // "ЗАКРЫТЬ"
    aos::StatusPanels *statusPanels;
    QTimer *clockTimer;
    QTimer *progressTimer;
    // Hidden values handed over by the other windows; each starts with its control's name as
    // text.
    QLabel *examineeNameLabel;
    QLabel *ruleSetTitleLabel;
    QLabel *bankFileLabel;
    QLabel *bankFileCopyLabel; // set with bankFileLabel, never read
    QLabel *handedOverLabel;   // "a" once an exam window has handed over
    QLabel *emptiedPlaceLabel; // a question place whose list row is emptied; never set
    // The running exam in the exam archive, beside the result log.
    aos::ExamArchiving *archiving;

    void continueExam();
    void endExam();
    void updateClock();
    void checkProgress();

private:
    void showQuestionList();
};
