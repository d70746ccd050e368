#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

// The BOU system window of training: the BOU and AOU operating-rules questions and the
// schema exercises of the filter simulator.
class BouSystemWindow : public QDialog
{
    Q_OBJECT

public:
    explicit BouSystemWindow(QWidget *owner = nullptr);

    QLabel *titleLabel;       // "Система БОУ"
    QPushButton *bouQuestionsButton; // BOU questions
    QPushButton *aouQuestionsButton; // AOU questions
    QPushButton *schemaExercisesButton; // schema exercises
    QToolButton *closeButton; // close

    void showBouQuestions();
    void showAouQuestions();
    void openSchemaExercises();
    void closeWindow();
};
