#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace aos {

class StatusPanels;
struct RuleSet;

// The rule set window of knowledge control: the number of questions for the safety rules or
// the category's operating rules, and the start that draws them and registers the examinee.
class ExamRuleSetWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ExamRuleSetWindow(QWidget *owner = nullptr);

    void setCategoryKey(QLatin1StringView key) { m_categoryKey = key; }
    QLatin1StringView categoryKey() const { return m_categoryKey; }

    QLabel *headingLabel;              // "Контроль знаний"
    QPushButton *safetyRulesButton;    // "Правила техники безопасности"
    QPushButton *operatingRulesButton; // "Правила технической эксплуатации"
    QLineEdit *safetyCountEdit;
    QLineEdit *operatingCountEdit;
    QPushButton *helpButton;  // "ПОМОЩЬ"
    QPushButton *closeButton; // "ВЫХОД"
    StatusPanels *statusPanels;
    QTimer *clockTimer;

    static QString tooManyQuestionsText(const QString &bankFile, qint64 asked, qint64 held);

    void startSafetyRules();
    void startOperatingRules();
    void showHelp();
    void updateClock();

private:
    // Draws the questions of `ruleSet` into the exam question file and opens the examinee
    // data window; `countField` holds the number of questions asked for.
    void start(const RuleSet &ruleSet, QLineEdit *countField);

    QLatin1StringView m_categoryKey;
};

} // namespace aos
