/*
 * Drives the filter exercise window through its buttons, actions and keys, then checks the labels,
 * the edits, the alert window and the colours of the rendered pipe diagram. init builds a fresh
 * WindowSet from exerciseWindows for every test, and cleanup destroys it and puts the painting
 * pace back to Instant, so a test that switches to Timed cannot slow the tests after it.
 * strokePixels turns a PipeRun into the pixels its stroke covers, and pixelsIn counts how many of
 * those pixels have a colour in an image taken by diagram(). The timed tests depend on a click on
 * checkButton returning only after the painting ends while still processing events, so a
 * single-shot timer started before the click can inspect the window mid-painting.
 */
#include "app/windowset.h"
#include "mimic/verticalpipe.h"
#include "mimic/verticalvalve.h"
#include "simulator/exercisealertwindow.h"
#include "simulator/filterexercisewindow.h"
#include "simulator/paintingpace.h"
#include "support/testmain.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace aos;

using aos::sim::PipeRun;
using aos::windows::WindowClass;
using aos::windows::WindowSet;

using aos::windows::create;

namespace {

// The exercise window with its alert, as start-up creates them.
constexpr WindowClass exerciseWindows[] = {{"Tform25", create<FilterExerciseWindow>},
                                           {"TForm15", create<ExerciseAlertWindow>}};

// The colour a painted flow must show; pixelsIn compares each pixel to it exactly.
const QRgb blue = qRgb(0, 0, 255);
// The colour of an unpainted pipe, which the reset test expects on every run and the first test
// expects beside a painted stroke.
const QRgb grey = qRgb(128, 128, 128);

// Calls click() `times` times in a row; a count of zero or less presses nothing, and each press
// emits clicked before the next one starts.
void click(QAbstractButton *button, int times = 1)
{
    for (int i = 0; i < times; ++i)
        button->click();
}

} // namespace

class TestFilterWindow : public QObject
{
    Q_OBJECT

private:
    // Owns every window of one test; resetting it in cleanup destroys them before the next init
    // builds new ones.
    std::unique_ptr<WindowSet> m_windows;
    // Non-owning pointer taken from the window set; it is cleared in cleanup so no test reaches a
    // destroyed window.
    FilterExerciseWindow *m_form = nullptr;

    // The pixels the flow covers on `run`'s pipe, in painting order.
    QList<QPoint> strokePixels(const PipeRun &run) const
    {
        // The pipe widget is looked up by the object name stored in the run, so a run whose name
        // matches no child of diagramPanel gives no geometry to measure.
        const auto *pipe = m_form->diagramPanel->findChild<QWidget *>(QString(run.pipe));
        // The stroke's pixel positions come from the pipe's own geometry, so they follow the
        // widget if it moves.
        const aos::sim::Stroke stroke = aos::sim::strokeOf(run, pipe->geometry());
        QList<QPoint> pixels;
        // Index order is the order the flow paints, so index 0 is the first pixel to turn blue.
        for (int i = 0; i < stroke.length; ++i)
            pixels.append(stroke.pixel(i));
        return pixels;
    }

    // How many of the run's pixels show `colour` on a fresh rendering of the diagram.
    int pixelsIn(const QImage &image, const PipeRun &run, QRgb colour) const
    {
        // Each matching pixel adds one through the bool-to-int conversion of the comparison.
        int count = 0;
        for (const QPoint &pixel : strokePixels(run))
            count += image.pixel(pixel) == colour;
        return count;
    }

    // grab() renders the panel at the moment of the call, so every call reflects the current
    // painting state.
    QImage diagram() const { return m_form->diagramPanel->grab().toImage(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void filteringPaintsThePathBluePipeByPipe();
    void outletPipeStartsOnePixelHigher();
    void resetPaintsThePathGreyAgain();
    void alertWindowShowsEachAlert();
    void typedFlowTakesPartInTheLooseningCheck();
    void timedPaintingLetsTimersAndRepaintsRun();
    void escapeFinishesThePaintingAtOnce();
    void clicksDuringThePaintingAreHandledAfterIt();
    void opensInTheMiddleOfTheScreen();
};

void TestFilterWindow::initTestCase()
{
    // Instant pace makes each check finish its painting inside the click, which the untimed tests
    // rely on.
    aos::sim::setPaintingPace(aos::sim::PaintingPace::Instant);
}

void TestFilterWindow::init()
{
    // Creates both classes of exerciseWindows; instance() then returns the exercise window the set
    // just made.
    m_windows = std::make_unique<WindowSet>(exerciseWindows);
    m_form = aos::windows::instance<FilterExerciseWindow>();
    QVERIFY(m_form);
    m_form->show();
    // Waiting for exposure keeps grabs and geometries from being read before the window is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestFilterWindow::cleanup()
{
    // Reset here as well because the timed tests change the pace and it has to be Instant again
    // for the next one.
    aos::sim::setPaintingPace(aos::sim::PaintingPace::Instant);
    m_windows.reset();
    m_form = nullptr;
}

// With Na1 open the first check paints only the inlet runs, and after 18 presses of Na2, which the
// flow edit shows as 180, the second check paints the outlet runs too.
void TestFilterWindow::filteringPaintsThePathBluePipeByPipe()
{
    click(m_form->openNa1Button);
    m_form->filteringAction->trigger();
    click(m_form->checkButton);

    QImage image = diagram();
    for (const PipeRun &run : aos::sim::inletRuns)
        QCOMPARE(pixelsIn(image, run, blue), strokePixels(run).size());
    for (const PipeRun &run : aos::sim::outletRuns)
        QCOMPARE(pixelsIn(image, run, blue), 0);
    QCOMPARE(m_form->stageLabel->text(), QString("Этап № 2"));

    click(m_form->openNa2Button, 18);
    QCOMPARE(m_form->na2FlowEdit->text(), QString("180"));
    click(m_form->checkButton);

    // A fresh rendering: the painted path is part of the diagram, not of an old picture.
    m_form->hide();
    // Showing the window again forces the diagram to be drawn anew before the grab.
    m_form->show();
    image = diagram();
    for (const auto &runs :
         {std::span<const PipeRun>(aos::sim::inletRuns), std::span<const PipeRun>(aos::sim::outletRuns)}) {
        for (const PipeRun &run : runs) {
            QCOMPARE(pixelsIn(image, run, blue), strokePixels(run).size());
            // One pixel wide: the pipe's outer half stays grey.
            const QList<QPoint> pixels = strokePixels(run);
            // A rightward run is checked one pixel above its stroke and any other run one pixel to
            // its left; the middle pixel is index size/2, so a 40-pixel stroke is checked at index
            // 20.
            const QPoint beside = run.routine == aos::sim::PaintRoutine::Rightward ? QPoint(0, -1) : QPoint(-1, 0);
            QCOMPARE(image.pixel(pixels.at(pixels.size() / 2) + beside), grey);
        }
    }
    // After the last check of filtering the instruction line is expected to be empty.
    QCOMPARE(m_form->instructionLabel->text(), QString());
    QCOMPARE(m_form->stageLabel->text(), QString("Режим фильтрации"));
}

// Only Na2 is opened, so the outlet path is painted while the message reports Na1 as not opened.
void TestFilterWindow::outletPipeStartsOnePixelHigher()
{
    m_form->filteringAction->trigger();
    click(m_form->openNa2Button);
    click(m_form->checkButton);

    const QImage image = diagram();
    const QRect outlet = m_form->outletRiserPipe->geometry();
    // Column one pixel inside the pipe's left edge, where the stroke runs.
    const int x = outlet.left() + 1;
    // The stroke begins one row above the pipe's geometry and ends one row short of its bottom:
    // for top 100 and height 50, rows 99 to 148 are blue and row 149 is not.
    QCOMPARE(image.pixel(x, outlet.top() - 1), blue);
    QCOMPARE(image.pixel(x, outlet.top() + outlet.height() - 2), blue);
    QVERIFY(image.pixel(x, outlet.top() + outlet.height() - 1) != blue);
    const QRect riser = m_form->inletRiserLowerPipe->geometry();
    QCOMPARE(image.pixel(riser.left() + 1, riser.bottom()), blue);
    QCOMPARE(m_form->messageLabel->text(), QString("Na 1 НЕ открыт"));
}

void TestFilterWindow::resetPaintsThePathGreyAgain()
{
    click(m_form->openNa1Button);
    click(m_form->openNa5Button);
    m_form->filteringAction->trigger();
    click(m_form->openNa2Button, 3);
    click(m_form->checkButton);
    // Proves the last outlet run was blue before the reset, so the grey checks below show a
    // repaint and not a path that was never painted.
    QCOMPARE(pixelsIn(diagram(), aos::sim::outletRuns.back(), blue), strokePixels(aos::sim::outletRuns.back()).size());

    // After the reset, every run is grey again, the flow and pressure edits are empty, all three
    // valves return to the same green, and the title is restored.
    click(m_form->resetButton);

    const QImage image = diagram();
    for (const auto &runs :
         {std::span<const PipeRun>(aos::sim::inletRuns), std::span<const PipeRun>(aos::sim::outletRuns)}) {
        for (const PipeRun &run : runs)
            QCOMPARE(pixelsIn(image, run, grey), strokePixels(run).size());
    }
    QCOMPARE(m_form->modeLabel->text(), QString("Режим работы НЕ УСТАНОВЛЕН!"));
    QCOMPARE(m_form->na2FlowEdit->text(), QString());
    QCOMPARE(m_form->topPressureEdit->text(), QString());
    QCOMPARE(m_form->na1Valve->color(), QColor(0, 128, 0));
    QCOMPARE(m_form->na2Valve->color(), QColor(0, 128, 0));
    QCOMPARE(m_form->na5Valve->color(), QColor(0, 128, 0));
    QCOMPARE(m_form->windowTitle(), QString("Фильтрование, вывод на регенерацию и взрыхление"));
}

void TestFilterWindow::alertWindowShowsEachAlert()
{
    auto *alert = aos::windows::instance<ExerciseAlertWindow>();
    QVERIFY(alert);
    // Twenty presses leave the alert hidden; the twenty-first shows it, and the hardness edit then
    // reads 210.
    click(m_form->raiseHardnessButton, 20);
    QVERIFY(!alert->isVisible());
    click(m_form->raiseHardnessButton);
    QVERIFY(alert->isVisible());
    QCOMPARE(alert->windowTitle(), QString("Form15"));
    QCOMPARE(alert->messageLabel->text(), QString("Фильтр подлежит выводу на регенерацию!"));
    QCOMPARE(m_form->hardnessEdit->text(), QString("210"));

    click(alert->closeButton);
    QVERIFY(!alert->isVisible());

    // Esc closes it too.
    click(m_form->raiseHardnessButton);
    QVERIFY(alert->isVisible());
    QTest::keyClick(alert, Qt::Key_Escape);
    QVERIFY(!alert->isVisible());

    // The regeneration action shows the alert again without another hardness press and replaces
    // the hardness value with a text.
    m_form->regenerationAction->trigger();
    QVERIFY(alert->isVisible());
    QCOMPARE(m_form->hardnessEdit->text(), QString(">200"));
    QCOMPARE(m_form->instructionLabel->text(), QString("Фильтру необходима регенерация"));
}

void TestFilterWindow::typedFlowTakesPartInTheLooseningCheck()
{
    click(m_form->openNa5Button);
    // Clicks land on the picture widget through mouse events, not click(); eight of them give a
    // flow of 80.
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(m_form->openNa4Picture, Qt::LeftButton);
    QCOMPARE(m_form->na4FlowEdit->text(), QString("80"));
    QCOMPARE(m_form->bottomPressureEdit->text(), QString("3.5"));
    // Selecting all first makes the typed 120 replace 80 rather than be appended to it, so the
    // check below sees the typed value.
    m_form->na4FlowEdit->selectAll();
    QTest::keyClicks(m_form->na4FlowEdit, "120");
    m_form->looseningAction->trigger();

    click(m_form->checkButton);

    QCOMPARE(m_form->instructionLabel->text(), QString("Пока что всё..."));
    QCOMPARE(m_form->stageLabel->text(), QString("Этап № 3"));
    QCOMPARE(m_form->modeLabel->text(), QString("Режим работы - Взрыхление"));
}

void TestFilterWindow::timedPaintingLetsTimersAndRepaintsRun()
{
    // Timed pace lets the check take real time, so the timer below fires while painting is still
    // going on.
    aos::sim::setPaintingPace(aos::sim::PaintingPace::Timed);
    m_form->oneSecondAction->trigger(); // "1 с": the whole path in a second
    m_form->filteringAction->trigger();
    click(m_form->openNa2Button, 2);

    // Na1 is closed, so the press paints the nine outlet pipes, three quarters of the path.
    bool paintingSeen = false;
    int firstPipeBlue = -1;
    int lastPipeBlue = -1;
    // The lambda captures locals by reference, which stays valid because the click below does not
    // return until the painting is over.
    QTimer::singleShot(300, m_form, [&] {
        paintingSeen = m_form->isPainting();
        const QImage image = diagram();
        // At 300 ms into about three quarters of a one-second path, the first outlet pipe must be
        // finished and the last not yet begun.
        firstPipeBlue = pixelsIn(image, aos::sim::outletRuns.front(), blue);
        lastPipeBlue = pixelsIn(image, aos::sim::outletRuns.back(), blue);
    });
    QElapsedTimer clock;
    clock.start();
    click(m_form->checkButton);
    const qint64 elapsed = clock.elapsed();

    QVERIFY(paintingSeen);
    QCOMPARE(firstPipeBlue, strokePixels(aos::sim::outletRuns.front()).size());
    QCOMPARE(lastPipeBlue, 0);
    // The 600 ms floor shows the painting was really paced; the 3000 ms ceiling allows for a slow
    // machine.
    QVERIFY2(elapsed >= 600 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    QVERIFY(!m_form->isPainting());
    QCOMPARE(pixelsIn(diagram(), aos::sim::outletRuns.back(), blue), strokePixels(aos::sim::outletRuns.back()).size());
}

void TestFilterWindow::escapeFinishesThePaintingAtOnce()
{
    aos::sim::setPaintingPace(aos::sim::PaintingPace::Timed);
    // At thirty seconds, three quarters of the path would take 22.5 s, so finishing under 5 s
    // shows Esc cut the painting short.
    m_form->thirtySecondsAction->trigger(); // the slowest pace
    m_form->filteringAction->trigger();
    click(m_form->openNa2Button, 2);

    bool busyWhilePainting = false;
    bool clickWaited = false;
    QTimer::singleShot(300, m_form, [&] {
        // While the painting runs, the application cursor is overridden with a busy cursor; it
        // must be gone once the check returns.
        busyWhilePainting = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        // A click meanwhile does nothing; Esc ends the painting.
        const QString hardness = m_form->hardnessEdit->text();
        QTest::mouseClick(m_form->raiseHardnessButton, Qt::LeftButton);
        // An unchanged hardness text shows the press was not handled during the painting.
        clickWaited = m_form->hardnessEdit->text() == hardness;
        QTest::keyClick(m_form, Qt::Key_Escape);
    });
    QElapsedTimer clock;
    clock.start();
    click(m_form->checkButton);
    const qint64 elapsed = clock.elapsed();

    QVERIFY(busyWhilePainting);
    QVERIFY(clickWaited);
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!m_form->isPainting());
    // After Esc every outlet run is fully blue, so ending early completes the painting instead of
    // dropping it.
    for (const aos::sim::PipeRun &run : aos::sim::outletRuns)
        QCOMPARE(pixelsIn(diagram(), run, blue), strokePixels(run).size());
}

void TestFilterWindow::clicksDuringThePaintingAreHandledAfterIt()
{
    aos::sim::setPaintingPace(aos::sim::PaintingPace::Timed);
    m_form->oneSecondAction->trigger();
    m_form->filteringAction->trigger();
    click(m_form->openNa2Button, 2);

    // Two clicks on "+" and one on "-" while the check paints: each handled once it has ended.
    QStringList handled;
    // Each handler records whether painting was still running when it ran, so an entry "+ while
    // painting" would show a click handled too early.
    connect(m_form->raiseHardnessButton, &QAbstractButton::clicked, m_form,
            [&] { handled.append(m_form->isPainting() ? "+ while painting" : "+"); });
    connect(m_form->lowerHardnessButton, &QAbstractButton::clicked, m_form,
            [&] { handled.append(m_form->isPainting() ? "- while painting" : "-"); });
    bool clickedWhilePainting = false;
    QTimer::singleShot(300, m_form, [&] {
        clickedWhilePainting = m_form->isPainting();
        QTest::mouseClick(m_form->raiseHardnessButton, Qt::LeftButton);
        QTest::mouseClick(m_form->raiseHardnessButton, Qt::LeftButton);
        QTest::mouseClick(m_form->lowerHardnessButton, Qt::LeftButton);
    });
    click(m_form->checkButton);
    // QTRY_COMPARE polls, because the held clicks may be handled only after the check's click has
    // returned; the order must match the order of the presses.
    QTRY_COMPARE(handled, (QStringList{"+", "+", "-"}));
    QVERIFY(clickedWhilePainting);
}

void TestFilterWindow::opensInTheMiddleOfTheScreen()
{
    const QRect screen = m_form->screen()->availableGeometry();
    const QRect frame = m_form->frameGeometry();
    // The centring check applies only when the frame fits the available area; a larger window only
    // has to keep its top-left corner on screen.
    if (frame.width() <= screen.width() && frame.height() <= screen.height()) {
        const QPoint offCentre = frame.center() - screen.center();
        // A Manhattan distance of up to 30 pixels allows for frame and rounding differences, for
        // example 20 across and 10 down.
        QVERIFY2(offCentre.manhattanLength() <= 30,
                 qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    } else {
        QVERIFY(screen.contains(frame.topLeft()));
    }
}

AOS_TEST_MAIN(TestFilterWindow)
#include "tst_filterwindow.moc"
