/*
 * Draws the report's two charts into images with QPainter alone. A ChartCanvas is built first with
 * the value ranges of both axes and the room left under the plot; it paints the white ground and
 * the title and keeps its painter open. The chart functions then add grid lines, labels, bars or
 * dots through at(), which maps plot units into the plot's rectangle, and end with finished(),
 * which frames the plot, ends the painting and hands back the image. The histogram counts grades
 * into half-point bins through gradeBins; the scatter places each question by facility and
 * discrimination.
 */
#include "analysis/reportcharts.h"

#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace aos::analysis {
namespace {

// The bins start at grade 1 and are half a grade wide, so 8 of them reach grade 5.
constexpr double kLowestGrade = 1.0;
constexpr double kBinWidth = 0.5;
constexpr int kBinCount = 8;
// As the window's charts: 600 by 320 logical pixels, drawn at twice that for print.
constexpr int kWidth = 600;
constexpr int kHeight = 320;
// The image holds twice the pixels of the logical size; the device pixel ratio set in the
// constructor lets every drawing call use the 600 by 320 logical coordinates.
constexpr qreal kScale = 2;
const QColor kBlue(70, 110, 170);
const QColor kRed(200, 30, 30);

// A chart's frame: the title over the plot, the axes' titles beside it, and the mapping of
// values into the plot's rectangle.
class ChartCanvas
{
public:
    // The painter is begun here and stays active until finished(); bottomSpace is the logical
    // height kept under the plot for its labels, axis title and, in the scatter, the legend.
    ChartCanvas(const QString &title, double xFrom, double xTo, double yFrom, double yTo, int bottomSpace)
        : m_image(QSize(kWidth, kHeight) * kScale, QImage::Format_ARGB32_Premultiplied)
        , m_xFrom(xFrom)
        , m_xTo(xTo)
        , m_yFrom(yFrom)
        , m_yTo(yTo)
    {
        m_image.setDevicePixelRatio(kScale);
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing);
        // The margins leave 62 on the left for the tick labels and the rotated axis title, 34 on
        // top for the title and 18 on the right, so the plot is 520 wide.
        m_area = QRectF(QPointF(62, 34), QPointF(kWidth - 18, kHeight - bottomSpace));
        QFont titleFont = m_painter.font();
        titleFont.setPointSizeF(11);
        titleFont.setBold(true);
        m_painter.setFont(titleFont);
        m_painter.drawText(QRectF(0, 4, kWidth, 26), Qt::AlignCenter, title);
        QFont plain = m_painter.font();
        plain.setBold(false);
        plain.setPointSizeF(8.5);
        m_painter.setFont(plain);
    }

    QPainter &painter() { return m_painter; }
    const QRectF &area() const { return m_area; }

    // Maps linearly from the value ranges into the plot, with y flipped because image y grows
    // downward. For example, with x from 0 to 8, x = 4 lands at 62 + 4/8 × 520 = 322.
    QPointF at(double x, double y) const
    {
        return {m_area.left() + (x - m_xFrom) / (m_xTo - m_xFrom) * m_area.width(),
                m_area.bottom() - (y - m_yFrom) / (m_yTo - m_yFrom) * m_area.height()};
    }

    // A grid line and its label at each of `values` up the left side.
    void leftTicks(const QList<double> &values, int decimals)
    {
        const QLocale russian(QLocale::Russian);
        for (double value : values) {
            // Only the y of the point is used, so any x in range would do.
            const qreal y = at(m_xFrom, value).y();
            m_painter.setPen(QColor(225, 225, 225));
            m_painter.drawLine(QPointF(m_area.left(), y), QPointF(m_area.right(), y));
            m_painter.setPen(Qt::black);
            // The label sits in a 35-wide box ending 5 px left of the plot, right-aligned against
            // it.
            m_painter.drawText(QRectF(m_area.left() - 40, y - 8, 35, 16), Qt::AlignRight | Qt::AlignVCenter,
                               russian.toString(value, 'f', decimals));
        }
    }

    // A label under the plot, centred on `x` in the plot's own units.
    void bottomLabel(double x, const QString &text)
    {
        // A 60-wide box centred on the point's x, just under the plot's bottom edge.
        const qreal left = at(x, m_yFrom).x();
        m_painter.setPen(Qt::black);
        m_painter.drawText(QRectF(left - 30, m_area.bottom() + 3, 60, 16), Qt::AlignHCenter | Qt::AlignTop, text);
    }

    void axisTitles(const QString &across, const QString &up)
    {
        m_painter.setPen(Qt::black);
        // The across title goes 20 below the plot, under the tick labels, so bottomSpace must
        // leave room for it.
        m_painter.drawText(QRectF(m_area.left(), m_area.bottom() + 20, m_area.width(), 18), Qt::AlignCenter, across);
        m_painter.save();
        // Turned by -90 degrees so the up title reads from bottom to top; the box is centred on
        // the origin, which lies 12 px from the left edge at the plot's middle height.
        m_painter.translate(12, m_area.center().y());
        m_painter.rotate(-90);
        m_painter.drawText(QRectF(-m_area.height() / 2, -9, m_area.height(), 18), Qt::AlignCenter, up);
        m_painter.restore();
    }

    // The frame is drawn last so it lies over any bars or dots at the plot's edges, and the
    // painter is ended before the image is returned.
    QImage finished()
    {
        m_painter.setPen(QColor(120, 120, 120));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(m_area);
        m_painter.end();
        return m_image;
    }

private:
    QImage m_image;
    QPainter m_painter;
    QRectF m_area;
    double m_xFrom;
    double m_xTo;
    double m_yFrom;
    double m_yTo;
};

} // namespace

QList<int> gradeBins(const QList<double> &grades)
{
    QList<int> bins(kBinCount, 0);
    for (double grade : grades) {
        // Grades under 1 fall into the first bin, and grades of 5 or more into the last. For
        // example, 3.7 gives floor(5.4) = 5, the bin [3.5, 4), and 5.0 gives 8, clamped to 7.
        const int bin = std::clamp(int(std::floor((grade - kLowestGrade) / kBinWidth)), 0, kBinCount - 1);
        ++bins[bin];
    }
    return bins;
}

QImage gradeHistogramImage(const QList<double> &grades)
{
    const QList<int> bins = gradeBins(grades);
    // Whole counts up the side, in steps of 1, 2, 3... so that there are at most 6 of them.
    const int highest = std::max(1, *std::max_element(bins.begin(), bins.end()));
    // The step is highest / 5 rounded up, and top is highest rounded up to a whole step. For
    // example, highest 23 gives step 5 and top 25, with ticks at 0, 5, ... 25; highest 3 gives
    // step 1 and top 3.
    const int step = (highest + 4) / 5;
    const int top = (highest + step - 1) / step * step;
    // Bin i spans x from i to i + 1.
    ChartCanvas canvas(QStringLiteral("Распределение оценок"), 0, kBinCount, 0, top, 48);
    QList<double> ticks;
    for (int count = 0; count <= top; count += step)
        ticks << count;
    canvas.leftTicks(ticks, 0);
    const QLocale russian(QLocale::Russian);
    QPainter &painter = canvas.painter();
    for (int bin = 0; bin < kBinCount; ++bin) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBlue);
        // Each bar fills 90 % of its bin's width, leaving a gap between neighbours, and reaches
        // from the bin's count down to 0.
        painter.drawRect(QRectF(canvas.at(bin + 0.05, bins[bin]), canvas.at(bin + 0.95, 0)));
        // Each bin is labelled with its lower bound, e.g. bin 2 as "2,0".
        canvas.bottomLabel(bin + 0.5, russian.toString(kLowestGrade + bin * kBinWidth, 'f', 1));
    }
    canvas.axisTitles(QStringLiteral("Оценка (от)"), QStringLiteral("Экзаменов"));
    return canvas.finished();
}

QImage questionScatterImage(const QuestionStatistics &statistics)
{
    // Facility runs from 0 to 1 across the plot, and discrimination from -1 to 1 up it.
    ChartCanvas canvas(QStringLiteral("Лёгкость и различение вопросов"), 0, 1, -1, 1, 66);
    canvas.leftTicks({-1, -0.5, 0, 0.5, 1}, 1);
    const QLocale russian(QLocale::Russian);
    for (int tick = 0; tick <= 5; ++tick)
        canvas.bottomLabel(tick / 5.0, russian.toString(tick / 5.0, 'f', 1));
    canvas.axisTitles(QStringLiteral("Лёгкость"), QStringLiteral("Различение"));

    // A question counts as flagged when any flag names its key.
    QSet<QuestionKey> flagged;
    for (const QuestionFlag &flag : statistics.flags)
        flagged.insert(flag.question);
    QPainter &painter = canvas.painter();
    const auto dot = [&](const QPointF &centre, bool isFlagged) {
        if (isFlagged) {
            painter.setPen(QColor(120, 0, 0));
            painter.setBrush(kRed);
            painter.drawRect(QRectF(centre - QPointF(5, 5), QSizeF(10, 10)));
        } else {
            painter.setPen(QColor(40, 60, 110));
            painter.setBrush(kBlue);
            painter.drawEllipse(centre, 4.5, 4.5);
        }
    };
    // Flagged questions last, so that none hides under a plain one.
    for (bool drawFlagged : {false, true}) {
        for (const QuestionFigures &figures : statistics.questions) {
            // A question never drawn, or one whose discrimination cannot be worked out, has no place.
            if (figures.drawn > 0 && figures.discrimination && flagged.contains(figures.question) == drawFlagged)
                dot(canvas.at(figures.facility, *figures.discrimination), drawFlagged);
        }
    }
    // The legend under the axis title.
    const qreal y = canvas.area().bottom() + 50;
    // The legend's two markers stand 100 px apart, starting 100 px left of the plot's centre, each
    // with its text 10 px to its right.
    const qreal x = canvas.area().center().x() - 100;
    dot(QPointF(x, y), false);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 10, y + 4), QStringLiteral("вопросы"));
    dot(QPointF(x + 100, y), true);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 110, y + 4), QStringLiteral("с замечанием"));
    return canvas.finished();
}

} // namespace aos::analysis
