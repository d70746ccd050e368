#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace aos {
class StatusPanels;
struct RuleSet;
} // namespace aos

// The continue window of an exam: shown when the examinee has been registered and after
// every answer; leads on to the list of questions still to answer, and ends the run once the
// last answer has been handed over.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm5(QWidget *owner = nullptr);

    static QString lastQuestionText(); // "Ответ на последний вопрос..."

    // Registration hands the exam over: shown with the number of drawn questions.
    void startExam(const QString &name, qint64 questionCount, const aos::RuleSet &ruleSet);
    // An exam window hands back after an answer: shown with the count before the answered
    // question was removed.
    void answerHandedOver(const QString &name, const QString &title, qint64 remainingBefore);

    QLabel *Label1;        // "Контроль знаний"
    QPushButton *BitBtn1;  // "Продолжить..."
    QLabel *Label13;       // "Ответ на последний вопрос..." when the next answer is the last
    QLabel *Label11;       // "Количество"
    QLabel *Label12;       // "вопросов"
    QLineEdit *Edit2;      // the count
    QToolButton *SpeedButton1; // "ЗАКРЫТЬ"
    aos::StatusPanels *StatusBar1;
    QTimer *Timer1;
    QTimer *Timer2;
    // Hidden values handed over by the other windows.
    QLabel *Label2;   // the examinee's name
    QLabel *Label5;   // the rule set name or title
    QLabel *Label3;   // the question bank file
    QLabel *Label8;   // the question bank file
    QLabel *Label14;  // "a" once an exam window has handed over
    QLabel *position; // a question place whose list row is emptied; never set

    void BitBtn1Click();
    void SpeedButton1Click();
    void Timer1Timer();
    void Timer2Timer();

private:
    void showQuestionList();
};
