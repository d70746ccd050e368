#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace aos {
class StatusPanels;
struct RuleSet;
} // namespace aos

// The rule set window of knowledge control: the number of questions for the safety rules or
// the category's operating rules, and the start that draws them and registers the examinee.
class TForm18 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm18(QWidget *owner = nullptr);

    void setCategoryKey(QLatin1StringView key) { m_categoryKey = key; }
    QLatin1StringView categoryKey() const { return m_categoryKey; }

    QLabel *Label1;       // "Контроль знаний"
    QPushButton *BitBtn1; // safety rules
    QPushButton *BitBtn2; // operating rules
    QLineEdit *Edit2;     // count for the safety rules
    QLineEdit *Edit1;     // count for the operating rules
    QPushButton *BitBtn3; // "ПОМОЩЬ"
    QPushButton *BitBtn7; // "ВЫХОД"
    aos::StatusPanels *StatusBar1;
    QTimer *Timer1;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void Timer1Timer();

private:
    // Draws the questions of `ruleSet` into the exam question file and opens the examinee
    // data window; `countField` holds the number of questions asked for.
    void start(const aos::RuleSet &ruleSet, QLineEdit *countField);

    QLatin1StringView m_categoryKey;
};
