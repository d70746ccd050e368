#pragma once

#include "editor/bankdocument.h"

#include <QMainWindow>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;
class QToolButton;

namespace aos::editor {

class SingleLineTextEdit;

// "Редактор вопросов": a question bank open for editing. The questions are listed on the
// left; the chosen one is edited in the form on the right: its text, its dialog type, its
// options (or picture and formula files, each shown beside its name) with the right answers
// ticked beside them. Every edit is checked as it is made, and what the check finds is
// listed under the form with the fields it concerns marked.
class BankEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit BankEditorWindow(QWidget *parent = nullptr);
    ~BankEditorWindow() override;

    // A new editor window over `parent` with the bank file open at question `row` (0-based),
    // closing itself when closed. Throws AppError when the bank cannot be opened.
    static BankEditorWindow *openAt(const QString &fileName, int row, QWidget *parent);

    // Opens a bank file; a failure is thrown as AppError.
    void openBank(const QString &fileName);
    // Saves after a confirmation when the bank has findings; returns whether it was saved.
    bool saveBank();
    // Brings the questions of a GIFT or Moodle XML file into a new bank file `bank` and opens
    // it; what could not be brought in is told.
    void importQuestions(const QString &source, const QString &bank);
    // Adds the questions of a GIFT or Moodle XML file after the last question of the bank file
    // `bank` (read afresh from its file) and saves it as saveBank() does; what could not be
    // brought in is told. The bank's own records keep their bytes.
    void appendImportedQuestions(const QString &source, const QString &bank);
    // Writes the bank, saved first when edited, as GIFT or Moodle XML (by the extension).
    void exportQuestions(const QString &output);
    // The question being edited (0-based), -1 for none.
    int currentQuestion() const;
    void selectQuestion(int row);
    // Shows the current question in its training window.
    QWidget *previewCurrentQuestion();
    // Brings up the question whose text or options hold the search field's text: the first
    // from the current one on (step 0), the next (+1) or the one before (-1), round the end.
    void findQuestion(int step);

    BankDocument *document() const { return m_document; }

    static QString confirmSavingText(const QList<bankcheck::Finding> &findings);

    // The controls, named as tests and the window check find them.
    QLineEdit *searchEdit;
    QLabel *searchStatus;
    QTableView *questionView;
    SingleLineTextEdit *questionEdit;
    QComboBox *typeBox;
    std::array<QCheckBox *, kSlots> rightBoxes;
    std::array<SingleLineTextEdit *, kSlots> slotEdits; // option texts or file names
    std::array<QToolButton *, kSlots> pickButtons;
    std::array<QLabel *, kSlots> thumbnails;
    QLabel *keyLabel;
    QLabel *keyRuleLabel;
    QLabel *findingsSummary;
    QListWidget *findingsList;

    QAction *openFileAction;
    QAction *saveAction;
    QAction *importAction;
    QAction *exportAction;
    QAction *undoAction;
    QAction *redoAction;
    QAction *addAction;
    QAction *duplicateAction;
    QAction *removeAction;
    QAction *moveUpAction;
    QAction *moveDownAction;
    QAction *previewAction;
    QAction *findAction;
    QAction *findNextAction;
    QAction *findPreviousAction;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    QWidget *createQuestionList();
    QWidget *createForm();
    void openCategory(const QString &fileName);
    void chooseFile();
    void chooseImport();
    void chooseImportInto(const QString &bank);
    void chooseExport();
    void showQuestion();
    void showLine(int row, int line);
    void showFindings();
    void showThumbnail(int slot);
    void updateSlotRows();
    void updateTitle();
    void changeType(int index);
    void toggleRight(int slot);
    void pickFile(int slot);
    void addQuestion();
    void duplicateQuestion();
    void removeQuestion();
    void moveQuestion(int delta);
    void setFieldMarked(QWidget *field, bool marked);
    // Asks whether to save an edited bank before it goes: true once saved or dropped, false
    // when the user withdrew (or the save failed or was declined), the edits kept.
    bool mayDiscardChanges();

    BankDocument *m_document;
};

} // namespace aos::editor
