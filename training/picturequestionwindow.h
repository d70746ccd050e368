#pragma once

#include "training/questionwindow.h"

class QLabel;

namespace aos {

// The training window for questions of three picture options (dialog type
// "Picture_Dialog3"). The pictures are drawn unscaled from the top-left corner of their
// boxes and clipped.
class PictureQuestionWindow : public QuestionWindow
{
    Q_OBJECT

public:
    explicit PictureQuestionWindow(QWidget *parent = nullptr);

    QLabel *firstOptionPicture;
    QLabel *secondOptionPicture;
    QLabel *thirdOptionPicture;

    // Loads the picture file named by `slotLine`.
    void fillOption(int option, const QString &slotLine) override;

    // "ЗАКОНЧИТЬ" empties only the question; the pictures stay (the base does just that).
};

} // namespace aos
