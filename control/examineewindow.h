#pragma once

#include "exam/examfiles.h"
#include "exam/staffcategory.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace aos {

class StatusPanels;

// The examinee data window: the category's staff list, editable and saved on request, from
// which the instructor picks the examinee and starts the exam.
class ExamineeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ExamineeWindow(QWidget *owner = nullptr);

    // What the rule set window hands on: the rule set and the staff category.
    void setExam(const RuleSet &ruleSet, QLatin1StringView categoryKey);
    void setQuestionCount(qint64 count) { m_questionCount = count; }
    // Fills the grid with the persons, numbered, and one empty row for a new person.
    void showStaff(const QList<examfiles::Person> &persons);
    // The persons as the grid now holds them, in row order, the empty rows included.
    QList<examfiles::Person> gridRows() const;

    const RuleSet &ruleSet() const { return m_ruleSet; }
    qint64 questionCount() const { return m_questionCount; }
    QLatin1StringView categoryKey() const { return m_categoryKey; }
    // The row last selected in this window: 1 for the first person, 0 while none is.
    int selectedRow() const { return m_selectedRow; }
    // Whether an examinee was registered for the exam.
    bool hasRegistered() const { return m_registered; }

    QLabel *headingLabel; // "Данные об экзаменуемом"
    QTableWidget *staffGrid;
    QLabel *nameCaptionLabel;       // "Ф.И.О."
    QLineEdit *examineeNameEdit;    // the confirmed name
    QPushButton *confirmNameButton; // "Подтверждение ввода Ф.И.О."
    QPushButton *saveChangesButton; // "Записать изменения"
    QPushButton *continueButton;    // "Продолжить..."
    QPushButton *helpButton;        // "Помощь"
    QPushButton *closeButton;       // "ЗАКРЫТЬ"
    StatusPanels *statusPanels;     // says when the list was saved

    void selectCell(int row, int column);
    void confirmName();
    void saveChanges();
    // Registers the chosen examinee, closes this window and hands the exam to the continue
    // window; refused, with the reason, while an exam is in progress.
    void registerExaminee();
    void showHelp();

    static QString noExamineeText();
    static QString noNameToConfirmText();
    static QString savedText(const QString &fileName, const QString &time);

private:
    QString cell(int row, int column) const;
    void keepOneEmptyRow();
    void numberRows();

    RuleSet m_ruleSet;
    QLatin1StringView m_categoryKey;
    qint64 m_questionCount = 0;
    int m_selectedRow = 0;
    bool m_registered = false;
};

} // namespace aos
