#pragma once

#include <QColor>
#include <QWidget>

namespace aos {

// A decorative shape drawn in its rectangle: a filled figure with a thin outline.
class Shape : public QWidget
{
    Q_OBJECT

public:
    enum Kind { Rectangle, RoundRectangle, Ellipse, Circle };

    Shape(Kind kind, const QColor &fill, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_fill;
};

} // namespace aos
