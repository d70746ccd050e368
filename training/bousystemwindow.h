#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace aos {

// The BOU system window of training: the BOU and AOU operating-rules questions and the
// schema exercises of the filter simulator.
class BouSystemWindow : public QDialog
{
    Q_OBJECT

public:
    explicit BouSystemWindow(QWidget *owner = nullptr);

    QLabel *titleLabel;                 // "Система БОУ"
    QPushButton *bouQuestionsButton;    // "Вопросы ПТЭ БОУ"
    QPushButton *aouQuestionsButton;    // "Вопросы ПТЭ АОУ"
    QPushButton *schemaExercisesButton; // "Упражнения на схемах"
    QToolButton *closeButton;

    void showBouQuestions();
    void showAouQuestions();
    void openSchemaExercises();
    void closeWindow();
};

} // namespace aos
