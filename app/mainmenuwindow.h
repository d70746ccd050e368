#pragma once

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLayout;
class QTimer;
class QToolButton;
class QPushButton;

namespace aos {

class PictureBox;
class Shape;
class StatusPanels;

// The main menu window: the hub leading to training, knowledge control, the results and
// help. Two process-wide mode locks (modeLocks()) refuse entries that may not follow
// what was done before in the same run; a refusal closes the window, which ends the run.
class MainMenuWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MainMenuWindow(QWidget *owner = nullptr);

    // The message of every refused entry.
    static QString refusalText();
    // The message of an entry refused while the exam of `examinee` is in progress; the
    // window then stays.
    static QString examUnderWayText(const QString &examinee);

    QAction *trainingAction;         // "Обучение"
    QAction *knowledgeControlAction; // "Контроль знаний"
    QAction *resultsAction;          // "Результаты"
    QAction *referenceAction;        // "Справка"
    QAction *editorAction;           // "Редактор вопросов", behind the access code
    Shape *titleBackgroundShape;
    QLabel *blankLabel;
    QLabel *titleLabel;
    PictureBox *schemePicture;
    PictureBox *dropPicture;
    PictureBox *trainingPicture;
    PictureBox *knowledgeControlPicture;
    PictureBox *resultsPicture;
    QPushButton *helpButton; // "Помощь"
    QToolButton *exitButton; // "Выйти"
    StatusPanels *statusPanels;
    QTimer *clockTimer;

    void openTrainingFromMenu();
    void openKnowledgeControlFromMenu();
    void openResultsFromMenu();
    void showReference();
    // Asks for the access code, then opens the question bank editor (one at a time).
    void openEditorFromMenu();
    void openTrainingFromPicture();
    void openKnowledgeControlFromPicture();
    void openResultsFromPicture();
    void showHelp();
    void closeWindow();
    void updateClock();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createMenu(QLayout *layout);
    QPointer<QWidget> m_editor;
    QWidget *createTopBand();
    QWidget *createModeColumn();
    QWidget *createBottomBand();
    void createStatusBar();

    void refuseEntry();
    bool refusedForExam();
    // Where the entries lead: the start-up instances of the training, knowledge-control
    // and results windows, shown non-modally.
    void showTraining();
    void showKnowledgeControl();
    void showResults();
};

} // namespace aos
