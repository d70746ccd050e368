#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace aos {

// A mimic-diagram control: a small windowless symbol painted over its parent's background
// and scaled to its own rectangle. Its colour follows the parent's until it is set.
class MimicControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Sides BevelSides READ bevelSides WRITE setBevelSides)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    enum Side { LeftSide = 0x1, TopSide = 0x2, RightSide = 0x4, BottomSide = 0x8 };
    Q_DECLARE_FLAGS(Sides, Side)
    Q_FLAG(Sides)

    // Kept for the diagrams that set it; the symbol is drawn the same whatever it holds.
    Sides bevelSides() const { return m_bevelSides; }
    void setBevelSides(Sides sides);

    // Stored, never drawn.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    // The drawing colour: the parent's background colour until set.
    QColor color() const;
    void setColor(const QColor &colour);

Q_SIGNALS:
    void mouseDown(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);

protected:
    MimicControl(QSize defaultSize, QWidget *parent);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Sides m_bevelSides = Sides(LeftSide | TopSide | RightSide | BottomSide);
    QString m_caption;
    std::optional<QColor> m_colour;
};

} // namespace aos

Q_DECLARE_OPERATORS_FOR_FLAGS(aos::MimicControl::Sides)
