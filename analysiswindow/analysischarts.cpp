/*
 * Builds the analysis charts with Qt Charts: a grade histogram, a facility-versus-discrimination
 * scatter and an employee's grades over time. Each builder creates the chart, its series and its
 * axes with new, and the chart takes ownership of the series and axes added to it. The caller then
 * passes the chart either to chartView for the window or to renderedChart for an image, where a
 * temporary scene deletes it.
 */
#include "analysiswindow/analysischarts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace aos::analysisview {
namespace {

// There are eight bins of 0.5 starting at 1.0, labelled 1.0, 1.5 … 4.5, each by its lower edge.
// gradeBins must therefore return at least kBinCount entries.
constexpr double kLowestGrade = 1.0;
constexpr double kBinWidth = 0.5;
constexpr int kBinCount = 8;

QChart *plainChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

QValueAxis *valueAxis(const QString &title, double from, double to, int ticks)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(from, to);
    axis->setTickCount(ticks);
    return axis;
}

} // namespace

QChart *gradeHistogram(const QList<double> &grades)
{
    QChart *chart = plainChart(QStringLiteral("Распределение оценок"));
    auto *set = new QBarSet(QStringLiteral("Экзаменов"));
    set->setColor(QColor(70, 110, 170));
    const QList<int> bins = gradeBins(grades);
    QStringList categories;
    const QLocale russian(QLocale::Russian);
    for (int bin = 0; bin < kBinCount; ++bin) {
        *set << bins[bin];
        // The Russian locale writes the decimal comma, e.g. "1,5".
        categories << russian.toString(kLowestGrade + bin * kBinWidth, 'f', 1);
    }
    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.9);
    chart->addSeries(series);
    auto *across = new QBarCategoryAxis;
    across->append(categories);
    across->setTitleText(QStringLiteral("Оценка (от)"));
    chart->addAxis(across, Qt::AlignBottom);
    series->attachAxis(across);
    // Whole counts on the axis, in steps of 1, 2, 3... so that there are at most 6 of them.
    const int highest = std::max(1, *std::max_element(bins.begin(), bins.end()));
    // The step is ceil(highest / 5), and the top is highest rounded up to a multiple of it. For
    // highest 13: step 3, top 15, ticks 0, 3 … 15 (six). For highest 12: step 3, top 12, five
    // ticks.
    const int step = (highest + 4) / 5;
    // The tick count of 2 does not matter once the dynamic ticks below are set.
    auto *up = valueAxis(QStringLiteral("Экзаменов"), 0, (highest + step - 1) / step * step, 2);
    up->setTickType(QValueAxis::TicksDynamic);
    up->setTickAnchor(0);
    up->setTickInterval(step);
    up->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(up, Qt::AlignLeft);
    series->attachAxis(up);
    chart->legend()->hide();
    return chart;
}

QChart *facilityAgainstDiscrimination(const QList<QuestionRow> &questions)
{
    QChart *chart = plainChart(QStringLiteral("Лёгкость и различение вопросов"));
    auto *plain = new QScatterSeries;
    plain->setName(QStringLiteral("вопросы"));
    plain->setMarkerSize(9);
    plain->setColor(QColor(70, 110, 170));
    plain->setBorderColor(QColor(40, 60, 110));
    auto *flagged = new QScatterSeries;
    flagged->setName(QStringLiteral("с замечанием"));
    flagged->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    flagged->setMarkerSize(10);
    flagged->setColor(QColor(200, 30, 30));
    flagged->setBorderColor(QColor(120, 0, 0));
    for (const QuestionRow &question : questions) {
        // A question never drawn, or one whose discrimination cannot be worked out, has no place.
        if (question.figures.drawn > 0 && question.figures.discrimination)
            (question.flagged() ? flagged : plain)->append(question.figures.facility, *question.figures.discrimination);
    }
    chart->addSeries(plain);
    chart->addSeries(flagged);
    auto *across = valueAxis(QStringLiteral("Лёгкость"), 0, 1, 6);
    auto *up = valueAxis(QStringLiteral("Различение"), -1, 1, 5);
    chart->addAxis(across, Qt::AlignBottom);
    chart->addAxis(up, Qt::AlignLeft);
    // Each series can attach an axis only after the chart holds that axis.
    for (QScatterSeries *series : {plain, flagged}) {
        series->attachAxis(across);
        series->attachAxis(up);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QChart *gradesOverTime(const QList<std::pair<QDate, double>> &history)
{
    QChart *chart = plainChart(QStringLiteral("Оценки по датам"));
    auto *line = new QLineSeries;
    auto *dots = new QScatterSeries;
    dots->setMarkerSize(8);
    line->setColor(QColor(70, 110, 170));
    dots->setColor(QColor(70, 110, 170));
    QDateTime first;
    QDateTime last;
    for (const auto &[day, grade] : history) {
        const QDateTime when = day.startOfDay();
        // QDateTimeAxis reads x values as milliseconds since the epoch. The line joins points in
        // the history's order.
        const qreal x = qreal(when.toMSecsSinceEpoch());
        line->append(x, grade);
        dots->append(x, grade);
        if (!first.isValid() || when < first)
            first = when;
        if (!last.isValid() || when > last)
            last = when;
    }
    chart->addSeries(line);
    chart->addSeries(dots);
    auto *across = new QDateTimeAxis;
    across->setFormat(QStringLiteral("dd.MM.yy"));
    across->setTitleText(QStringLiteral("Дата"));
    // With an empty history the axis keeps its default range.
    if (first.isValid()) {
        // A lone exam, or several on one day, still gets a span to stand in.
        across->setRange(first.addDays(-3), last.addDays(3));
    }
    across->setTickCount(5);
    // The grade axis spans 1..5 with a tick at each whole grade.
    auto *up = valueAxis(QStringLiteral("Оценка"), 1, 5, 5);
    chart->addAxis(across, Qt::AlignBottom);
    chart->addAxis(up, Qt::AlignLeft);
    for (QXYSeries *series : {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(dots)}) {
        series->attachAxis(across);
        series->attachAxis(up);
    }
    chart->legend()->hide();
    return chart;
}

QChartView *chartView(QChart *chart, const QString &objectName, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setObjectName(objectName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    return view;
}

QImage renderedChart(QChart *chart, QSize size, qreal scale)
{
    // The scene deletes the chart when the function returns, so the caller must not touch the
    // chart after this call.
    QGraphicsScene scene; // owns the chart from here on
    scene.addItem(chart);
    chart->resize(size);
    // The image is sized in device pixels (400×300 at scale 2 gives 800×600). render() then
    // stretches the logical source rectangle over the whole image, which draws the chart scaled
    // up.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is filled white to give the chart its
    // background.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(), image.size()), QRectF(QPointF(), size));
    return image;
}

} // namespace aos::analysisview
