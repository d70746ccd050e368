#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace aos {

class DescribedExerciseWindow;

// The schema exercises to choose from: the designed sodium-cation exercise first, which opens
// its own window, then every exercise file of the working directory's folder "exercises",
// which open in a window built from the file. The trainee gives their name once a run, before
// the first exercise from a file, and every attempt goes to the archive under it. Behind the
// access code the instructor runs an exercise as a test: graded, with a protocol.
class ExerciseListWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ExerciseListWindow(QWidget *parent = nullptr);

    QLabel *captionLabel;
    QListWidget *exerciseList; // each item's Qt::UserRole holds its file, empty for the designed one
    QPushButton *openButton;   // "Открыть"
    QPushButton *testButton;   // "Проверка..."
    QPushButton *closeButton;

    // Reads the folder afresh (also on every showing).
    void refresh();
    // Opens the exercise on `row` for training; a test when `graded`. Returns the window of an
    // exercise from a file, null for the designed one or when the trainee gave no name.
    // Throws AppError for a file that cannot be read.
    DescribedExerciseWindow *openExercise(int row, bool graded = false);

    // The trainee of this run; empty until given.
    const QString &trainee() const { return m_trainee; }

    // Event handlers.
    void openCurrent();
    void testCurrent();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Asks for the trainee's name (with `current` filled in); empty when withdrawn.
    QString askTrainee(const QString &current);
    bool askAccessCode();

    QString m_trainee;
};

} // namespace aos
