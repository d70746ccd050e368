#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace aos {

// The exercise's alert: one message, shown on top of the exercise until it is closed.
class ExerciseAlertWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ExerciseAlertWindow(QWidget *parent = nullptr);

    QLabel *messageLabel;
    QPushButton *closeButton;

    void closeWindow();

protected:
    void keyPressEvent(QKeyEvent *event) override; // Esc closes, as "Закрыть" does
};

} // namespace aos
