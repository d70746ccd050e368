#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace aos {

class StatusPanels;

// The continue window of an exam: shown when the examinee has been registered and after
// every answer; leads on to the list of questions still to answer, and ends the run once the
// last answer has been handed over. While the exam is in progress it holds the station: only
// it, the question list and the exam windows take input, and one of them is always in front.
class ContinueWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ContinueWindow(QWidget *owner = nullptr);
    ~ContinueWindow() override;

    static QString lastQuestionText(); // "Ответ на последний вопрос..."
    // What the examinee confirms before the run ends: the exam is over, with how many answers
    // it holds. Never the grade: that is for the instructor.
    static QString examOverText(qint64 answers);

    // Registration, or the continuation of an interrupted exam, hands the exam over: shown
    // with the number of questions to answer.
    void startExam();
    // An exam window hands back after an answer: shown with the count before the answered
    // question was removed.
    void answerHandedOver();

    QLabel *headingLabel;        // "Контроль знаний"
    QPushButton *continueButton; // "Продолжить..."
    QLabel *lastQuestionLabel; // "Ответ на последний вопрос..." when the next answer is the last
    QLabel *countTitleLabel;   // "Количество"
    QLabel *countUnitLabel;    // "вопросов"
    QLineEdit *questionCountEdit;
    QToolButton *closeButton; // "ЗАКРЫТЬ"
    StatusPanels *statusPanels;
    QTimer *clockTimer;
    QTimer *progressTimer;
    // Hidden copies of the exam session's values, written from it and never read; each
    // starts with its control's name as text.
    QLabel *examineeNameLabel;
    QLabel *ruleSetTitleLabel;
    QLabel *bankFileLabel;
    QLabel *bankFileCopyLabel; // set with bankFileLabel, never read
    QLabel *handedOverLabel;   // "a" once an exam window has handed over
    QLabel *emptiedPlaceLabel; // a question place whose list row is emptied; never set

    void continueExam();
    void endExam();
    void updateClock();
    void checkProgress();

private:
    void holdStation();
    void showSession();
    void showQuestionList();
};

} // namespace aos
