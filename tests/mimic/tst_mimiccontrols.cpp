/*
 * Tests the mimic-diagram widgets (pipes, arrows, valves and a vessel) and the FloodFill helper by
 * checking single pixels. Each control is placed on a plain QWidget parent with a set background
 * colour. The pixels are then taken by grabbing the parent over the control's rectangle. The
 * checks tell apart black outlines, the control's own colour, a silver background, and the
 * parent's colour showing through. The last test drives FloodFill directly on a small image.
 */
#include "mimic/downarrow.h"
#include "mimic/floodfill.h"
#include "mimic/horizontalpipe.h"
#include "mimic/horizontalvalve.h"
#include "mimic/uparrow.h"
#include "mimic/verticalpipe.h"
#include "mimic/verticalvalve.h"
#include "mimic/vessel.h"
#include "support/testmain.h"
#include "widgets/formkit.h"

#include <QSignalSpy>
#include <QTest>

using namespace aos;

namespace {

// Background colour expected in the unfilled parts of arrows and valves.
const QColor silver(192, 192, 192);
const QColor host(0, 64, 128); // the parent's colour in these tests

// A control on a parent of its own colour, rendered as the parent shows it.
class OnParent
{
public:
    // Sets the parent's background colour and gives it room for any control size used here.
    explicit OnParent(const QColor &background = host)
    {
        aos::form::setBackground(&parent, background);
        parent.resize(200, 200);
    }

    template<typename Control>
    Control *place(QSize size)
    {
        // The control is a child of parent, so it is destroyed together with the OnParent object.
        auto *control = new Control(&parent);
        control->setGeometry(QRect(QPoint(0, 0), size));
        return control;
    }

    // Grabbing the parent rather than the control captures the parent's colour wherever the
    // control leaves pixels unpainted.
    QImage render(const QWidget *control) { return parent.grab(control->geometry()).toImage(); }

    QWidget parent;
};

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class TestMimicControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultSizes_data();
    void defaultSizes();
    void pipeOnADialogColouredWindowIsBlack();
    void verticalPipeShowsHalfItsWidth();
    void arrowUp();
    void arrowDownShowsTheParentAround();
    void valveOnHorizontalPipeRepaintsInItsNewColour();
    void valveOnVerticalPipe();
    void vesselHasNoSilverMargin();
    void smallVesselFillsOutsideOrNothing_data();
    void smallVesselFillsOutsideOrNothing();
    void bevelSidesChangeNothingDrawn();
    void valvesTellClicks();
    void floodFillStopsAtBlackAndTheEdge();
};

void TestMimicControls::defaultSizes_data()
{
    QTest::addColumn<QSize>("actual");
    QTest::addColumn<QSize>("expected");
    // Default-constructed controls must come up at these sizes; the row names are kept as they
    // stand.
    QTest::newRow("line_U") << VerticalPipe().size() << QSize(5, 20);
    QTest::newRow("line_D") << HorizontalPipe().size() << QSize(20, 5);
    QTest::newRow("arrow_Up") << UpArrow().size() << QSize(12, 12);
    QTest::newRow("Arrow_DN") << DownArrow().size() << QSize(12, 12);
    QTest::newRow("Rect_fill") << Vessel().size() << QSize(35, 35);
    QTest::newRow("Ventilleft") << HorizontalValve().size() << QSize(12, 12);
    QTest::newRow("Ventil_right") << VerticalValve().size() << QSize(12, 12);
}

void TestMimicControls::defaultSizes()
{
    QFETCH(QSize, actual);
    QFETCH(QSize, expected);
    QCOMPARE(actual, expected);
}

void TestMimicControls::pipeOnADialogColouredWindowIsBlack()
{
    OnParent window(aos::form::dialogColour());
    auto *pipe = window.place<HorizontalPipe>(QSize(20, 5));
    QCOMPARE(pipe->color(), aos::form::dialogColour()); // follows the parent
    const QImage image = window.render(pipe);
    for (int x = 0; x < 20; ++x) {
        // Only the top two rows are black; from row 2 down, the dialog colour shows.
        QCOMPARE(at(image, x, 0), QColor(Qt::black));
        QCOMPARE(at(image, x, 1), QColor(Qt::black));
        QCOMPARE(at(image, x, 2), aos::form::dialogColour());
    }
}

void TestMimicControls::verticalPipeShowsHalfItsWidth()
{
    OnParent window;
    auto *pipe = window.place<VerticalPipe>(QSize(11, 37));
    QCOMPARE(pipe->color(), host);
    pipe->setColor(Qt::yellow);
    const QImage image = window.render(pipe);
    for (int y = 0; y < 37; ++y) {
        // Columns 0 and 1 carry the pipe's colour, and from column 2 on the parent shows through.
        QCOMPARE(at(image, 0, y), QColor(Qt::yellow));
        QCOMPARE(at(image, 1, y), QColor(Qt::yellow));
        QCOMPARE(at(image, 2, y), host);
    }
}

void TestMimicControls::arrowUp()
{
    OnParent window;
    auto *arrow = window.place<UpArrow>(QSize(12, 12));
    arrow->setColor(Qt::gray);
    const QImage image = window.render(arrow);
    // These points lie on the outline, inside the arrow and in its corners, in that order.
    for (QPoint black : {QPoint(6, 1), QPoint(2, 10), QPoint(10, 10), QPoint(6, 10)})
        QCOMPARE(at(image, black.x(), black.y()), QColor(Qt::black));
    for (QPoint inside : {QPoint(5, 8), QPoint(6, 4), QPoint(8, 9)})
        QCOMPARE(at(image, inside.x(), inside.y()), QColor(Qt::gray));
    for (QPoint background : {QPoint(0, 0), QPoint(11, 11), QPoint(1, 5), QPoint(11, 0)})
        QCOMPARE(at(image, background.x(), background.y()), silver);
}

void TestMimicControls::arrowDownShowsTheParentAround()
{
    OnParent window;
    auto *arrow = window.place<DownArrow>(QSize(12, 12));
    // With a 12 by 12 size, the corners show the parent rather than silver.
    arrow->setColor(Qt::red);
    const QImage image = window.render(arrow);
    for (QPoint black : {QPoint(10, 2), QPoint(0, 2), QPoint(5, 10)})
        QCOMPARE(at(image, black.x(), black.y()), QColor(Qt::black));
    QCOMPARE(at(image, 5, 6), QColor(Qt::red));
    for (QPoint outside : {QPoint(0, 0), QPoint(11, 11), QPoint(0, 11)})
        QCOMPARE(at(image, outside.x(), outside.y()), host);

    // Tall enough to reach its background seed, it gets the silver background.
    arrow->resize(12, 24);
    QCOMPARE(at(window.render(arrow), 0, 0), silver);
}

void TestMimicControls::valveOnHorizontalPipeRepaintsInItsNewColour()
{
    OnParent window;
    auto *valve = window.place<HorizontalValve>(QSize(25, 12));
    valve->setColor(Qt::red);
    QImage image = window.render(valve);
    // The valve's two triangles must meet in black at their tips, while the space between them
    // above stays silver.
    QCOMPARE(at(image, 13, 6), QColor(Qt::black)); // the triangles meet here
    for (QPoint black : {QPoint(1, 1), QPoint(1, 11), QPoint(24, 1), QPoint(24, 11)})
        QCOMPARE(at(image, black.x(), black.y()), QColor(Qt::black));
    QCOMPARE(at(image, 3, 6), QColor(Qt::red));
    QCOMPARE(at(image, 21, 6), QColor(Qt::red));
    QCOMPARE(at(image, 0, 0), silver);
    QCOMPARE(at(image, 13, 1), silver); // between the triangles

    // Changing the colour after a render must repaint the fill, not leave the previous red.
    valve->setColor(QColor(0, 128, 0));
    image = window.render(valve);
    QCOMPARE(at(image, 3, 6), QColor(0, 128, 0));
    QCOMPARE(at(image, 21, 6), QColor(0, 128, 0));
}

void TestMimicControls::valveOnVerticalPipe()
{
    OnParent window;
    auto *valve = window.place<VerticalValve>(QSize(13, 19));
    valve->setColor(Qt::blue);
    const QImage image = window.render(valve);
    QCOMPARE(at(image, 7, 9), QColor(Qt::black));
    QCOMPARE(at(image, 7, 3), QColor(Qt::blue));
    QCOMPARE(at(image, 7, 15), QColor(Qt::blue));
    QCOMPARE(at(image, 1, 9), silver); // beside the meeting point
    QCOMPARE(at(image, 12, 9), silver);
}

void TestMimicControls::vesselHasNoSilverMargin()
{
    OnParent window;
    auto *vessel = window.place<Vessel>(QSize(95, 67));
    vessel->setColor(Qt::cyan);
    const QImage image = window.render(vessel);
    // Outline points at the corners and along the top and left edges.
    for (QPoint corner : {QPoint(2, 2), QPoint(93, 2), QPoint(2, 65), QPoint(93, 65), QPoint(50, 2), QPoint(2, 30)})
        QCOMPARE(at(image, corner.x(), corner.y()), QColor(Qt::black));
    // The fill seed inside the outline becomes cyan, and so does the far inner corner.
    QCOMPARE(at(image, 8, 19), QColor(Qt::cyan));
    QCOMPARE(at(image, 92, 64), QColor(Qt::cyan));
    // Just outside the outline the parent shows, so the vessel paints no silver margin.
    QCOMPARE(at(image, 1, 1), host);
    QCOMPARE(at(image, 94, 66), host);
}

void TestMimicControls::smallVesselFillsOutsideOrNothing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("marginFilled");
    // 9 wide: the seed (8, 19) lies in the margin right of the outline.
    QTest::newRow("seed in the margin") << QSize(9, 30) << true;
    // 10 wide: the seed lies on the outline itself.
    QTest::newRow("seed on the outline") << QSize(10, 30) << false;
    // 20 high: the seed lies below the control.
    QTest::newRow("seed outside") << QSize(30, 19) << false;
}

void TestMimicControls::smallVesselFillsOutsideOrNothing()
{
    QFETCH(QSize, size);
    QFETCH(bool, marginFilled);
    OnParent window;
    auto *vessel = window.place<Vessel>(size);
    vessel->setColor(Qt::cyan);
    const QImage image = window.render(vessel);
    // When the seed falls in the margin, the fill spreads through the area outside the outline up
    // to the control's corner.
    QCOMPARE(at(image, 0, 0), marginFilled ? QColor(Qt::cyan) : host);
    QCOMPARE(at(image, 4, 4), host); // inside the outline is never filled
}

void TestMimicControls::bevelSidesChangeNothingDrawn()
{
    OnParent window;
    auto *valve = window.place<HorizontalValve>(QSize(12, 12));
    valve->setColor(Qt::red);
    // By default, all four bevel sides are set.
    QCOMPARE(valve->bevelSides(),
             aos::MimicControl::Sides(aos::MimicControl::LeftSide | aos::MimicControl::TopSide
                                      | aos::MimicControl::RightSide | aos::MimicControl::BottomSide));
    const QImage before = window.render(valve);
    valve->setBevelSides(aos::MimicControl::TopSide);
    valve->setCaption(QStringLiteral("В-3"));
    QCOMPARE(valve->bevelSides(), aos::MimicControl::Sides(aos::MimicControl::TopSide));
    // The image must match the earlier one pixel for pixel after both the bevel sides and the
    // caption change.
    QCOMPARE(window.render(valve), before);
}

void TestMimicControls::valvesTellClicks()
{
    OnParent window;
    auto *valve = window.place<VerticalValve>(QSize(12, 12));
    // The parent is shown so that the widget can receive the simulated mouse event.
    window.parent.show();
    QSignalSpy clicks(valve, &HorizontalValve::clicked);
    // A left click at the centre must emit clicked exactly once.
    QTest::mouseClick(valve, Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(clicks.count(), 1);
}

void TestMimicControls::floodFillStopsAtBlackAndTheEdge()
{
    // A 7 by 5 white canvas with a black wall in column 3 that splits it into two regions.
    QImage canvas(7, 5, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    for (int y = 0; y < 5; ++y)
        canvas.setPixel(3, y, qRgb(0, 0, 0)); // a wall down the middle
    aos::FloodFill fill(canvas);
    fill.fill(QPoint(3, 2), Qt::red); // on black: nothing
    fill.fill(QPoint(9, 2), Qt::red); // outside: nothing
    fill.fill(QPoint(0, 0), Qt::red);
    fill.fill(QPoint(0, 0), Qt::red); // the colour already there: still finite
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Only the region left of the wall is red, the wall stays black, and the right region
            // stays white.
            const QColor expected = x < 3 ? QColor(Qt::red) : x == 3 ? QColor(Qt::black) : QColor(Qt::white);
            QCOMPARE(canvas.pixelColor(x, y), expected);
        }
    }
}

AOS_TEST_MAIN(TestMimicControls)
#include "tst_mimiccontrols.moc"
