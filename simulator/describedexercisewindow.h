#pragma once

#include "exercise/exerciseengine.h"

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace aos {

class MimicControl;
namespace sim {
class FlowPainter;
}

// An exercise described in a file, in a window built from its description: the mimic
// diagram with its valves, read-outs and step buttons, a menu of the modes and of the
// painting pace, and the check panel. The exercise runs in an exercise::ExerciseEngine; the
// window shows its state after every operation and paints the flow for it.
class DescribedExerciseWindow : public QWidget, private exercise::ExerciseEngine::Display
{
    Q_OBJECT

public:
    explicit DescribedExerciseWindow(exercise::ExerciseDescription description, QWidget *parent = nullptr);
    ~DescribedExerciseWindow() override;

    // Reads the exercise file at `path` and opens a window for it, which deletes itself when
    // closed. A malformed file throws AppError naming the file, line and field.
    static DescribedExerciseWindow *open(const QString &path);

    const exercise::ExerciseEngine &engine() const { return m_engine; }
    bool isPainting() const;

    QWidget *diagramPanel;
    QLabel *modeLabel;
    QLabel *stageLabel;
    QLabel *instructionLabel;
    QLabel *messageLabel;
    QPushButton *checkButton; // "КОНТРОЛЬ"
    QPushButton *resetButton; // "Повторить ?"
    QToolButton *closeButton;
    QList<QAction *> modeActions; // in the order of the file
    QList<QAction *> paceActions; // "Установки" / "Скорость закраски": "1 с" … "30 с"
    QHash<QString, QLineEdit *> readouts;
    QHash<QString, MimicControl *> valveSymbols;
    QHash<QString, QToolButton *> stepButtons;
    QTimer *valveMovementTimer;

    void chooseMode(const QString &mode);
    void step(const QString &control, exercise::StepAction action);
    void check();
    void reset();

Q_SIGNALS:
    // For those who follow the attempt: the engine's state is settled at each of these.
    void modeChosen();
    void aboutToCheck();
    void checked();
    void wasReset();
    void closing();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // ExerciseEngine::Display
    void paintPipe(const exercise::PathRun &run, const QColor &colour, quint16 speedFactor) override;
    void showAlert(const QString &message) override;

    void createMenu();
    void createDiagram();
    void createElement(const exercise::Element &element);
    void createCheckPanel();
    void showExercise();
    // Runs an operation of the engine and shows the outcome.
    template<typename Operation>
    void operate(Operation operation);
    int pathPixels() const;

    exercise::ExerciseDescription m_description;
    exercise::ExerciseEngine m_engine;
    sim::FlowPainter *m_painter = nullptr;
};

} // namespace aos
