#pragma once

#include "bank/questionbank.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace aos {

class StatusPanels;

// The question list window: the numbered questions of one bank (training) or of the
// running exam (knowledge control). The user selects a row and presses "ОТВЕТИТЬ"; in
// training the window reads that question's record by its place and shows and fills the
// question window its dialog type name selects; in knowledge control it emits
// examQuestionChosen() for the exam side to do so.
//
// Grid row r holds the question at place r of its file (column 0 its number, column 1
// its text); row 0 is the heading. Training builds a fresh window per bank and shows it
// modally; knowledge control reuses the start-up instance.
class QuestionListWindow : public QDialog
{
    Q_OBJECT

public:
    explicit QuestionListWindow(QWidget *owner = nullptr);

    static QString trainingMode() { return QStringLiteral("Обучение"); }
    static QString examMode() { return QStringLiteral("Контроль знаний"); }
    static QString nothingChosenText() { return QStringLiteral(" Вы НЕ выбрали вопрос, повторите!"); }

    QLabel *questionsLabel; // "Вопросы"
    QLabel *ruleSetTitleLabel;
    QTableWidget *questionGrid;
    QLabel *chooseHintLabel;
    QLabel *keyboardHintLabel;
    QPushButton *answerButton;   // "ОТВЕТИТЬ"
    QPushButton *closeButton;    // "ЗАКРЫТЬ"
    QLabel *nameCaptionLabel;    // "Ф.И.О."
    QLineEdit *examineeNameEdit; // used in knowledge control only
    QLabel *modeLabel;           // shows the mode: "Обучение", "Контроль знаний" or "-1"
    QLabel *bankFileLabel;       // shows the bank of training
    QLabel *examineeNameLabel;   // the continue window copies the examinee's name here
    QLabel *emptiedPlaceLabel;
    QLabel *makerLabel; // "Лаборатория АСУ ТП"
    StatusPanels *statusPanels;
    QTimer *clockTimer;
    QLabel *examRelayLabel; // hidden, never set

    // The heading row (row 0).
    void setListHeading(const QString &numberHeading, const QString &textHeading);
    // Rows 1..n from a bank's listing: one row per question the count promises, numbered
    // 1..n; promised records the file does not hold are empty rows.
    void fillQuestions(const QuestionBank::Listing &listing);
    // Rows 1..n from question texts, with or without numbers in column 0.
    enum class RowNumbers { Numbered, Unnumbered };
    void fillQuestions(const QStringList &texts, RowNumbers numbers);

    // The chosen question: the text of the highlighted row and its row number (the
    // question's place in its file), as decimal text. A freshly filled list has its first
    // question chosen.
    const QString &chosenText() const { return m_chosenText; }
    const QString &chosenNumber() const { return m_chosenNumber; }
    // Chooses nothing, and highlights nothing.
    void clearChosenText();

    // What "ОТВЕТИТЬ" does: opens a training question; in knowledge control, hands the chosen
    // question on (examQuestionChosen()); once it has, nothing until the list is shown anew.
    enum class Mode { None, Training, Exam, ExamQuestionOpened };
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    // The bank a training list lists.
    void setBankFile(const QString &bankFile);

    // The rule set's title shown after "Вопросы"; the question windows show it too.
    void setRuleSetTitle(const QString &title);
    const QString &ruleSetTitle() const { return m_ruleSetTitle; }

    void prepare();
    // Chooses and highlights row `row` (column `column`'s text is the chosen text).
    void selectCell(int column, int row);
    void openChosenQuestion();
    void closeWindow();
    void updateClock();

Q_SIGNALS:
    // "ОТВЕТИТЬ" in knowledge control with a question chosen (see chosenText()).
    void examQuestionChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void trainingDispatch();
    void createGrid();
    QWidget *createButtonRow();
    void createStatusPanels();
    void setRowCount(qint64 questions);
    void chooseHighlightedRow();

    QString m_chosenText;
    QString m_chosenNumber;
    QString m_ruleSetTitle;
    QString m_bankFile;
    Mode m_mode = Mode::None;
};

} // namespace aos
