#pragma once

#include <QLabel>

namespace aos {

// A one-line label for texts of any length (an examinee's name, a rule-set title): it takes
// the room its layout gives it, never more, and ends a text too long for it in "…", with the
// whole text in its tooltip.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as it is drawn: whole, or cut short with "…".
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace aos
