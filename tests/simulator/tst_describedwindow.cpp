/*
 * Checks a DescribedExerciseWindow opened from the na-cation exercise file. Its diagram is
 * compared with the FilterExerciseWindow it describes, and it is then driven through mode actions,
 * step buttons, typed flows and КОНТРОЛЬ. init gives each test a fresh WindowSet and window with
 * painting set to instant, and cleanup deletes the window before the set. Pipe paint is judged by
 * counting exact blue pixels in grabs of the diagram panel. These are taken one pixel inside a
 * pipe's edge, or along the strokes that the engine's flow paths describe.
 */
#include "app/windowset.h"
#include "exercise/exercisereader.h"
#include "simulator/describedexercisewindow.h"
#include "simulator/exercisealertwindow.h"
#include "simulator/filterexercisewindow.h"
#include "simulator/paintingpace.h"
#include "support/screenshots.h"
#include "support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace aos;
using namespace Qt::Literals::StringLiterals;
using aos::windows::create;
using aos::windows::WindowClass;
using aos::windows::WindowSet;

namespace {

// Class names the window set can create; the designed window that the comparison test fetches with
// instance<FilterExerciseWindow>() is built from this entry.
constexpr WindowClass exerciseWindows[] = {{"Tform25", create<FilterExerciseWindow>},
                                           {"TForm15", create<ExerciseAlertWindow>}};

// Compared for exact equality, so a blended or antialiased pixel does not count as flow.
const QRgb blue = qRgb(0, 0, 255);
const QString designedFile = QStringLiteral(AOS_DATA_DIR "/exercises/na-cation.json");

// How many pixels one pixel inside the left edge of `pipe` (top edge for a horizontal one)
// show the flow colour.
int bluePixels(const QImage &image, const QWidget *pipe)
{
    // The pipe's geometry is in diagramPanel coordinates, which are the coordinates of the grabbed
    // image because pipes are direct children of the panel.
    const QRect r = pipe->geometry();
    int count = 0;
    // A taller-than-wide pipe is scanned down column left+1, so a fully painted 3x40 pipe yields
    // 40, its height; a square pipe falls to the horizontal branch.
    if (r.height() > r.width()) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            count += image.pixel(r.left() + 1, y) == blue;
    } else {
        for (int x = r.left(); x <= r.right(); ++x)
            count += image.pixel(x, r.top() + 1) == blue;
    }
    return count;
}

} // namespace

class TestDescribedWindow : public QObject
{
    Q_OBJECT

private:
    // Holds the window classes for the whole test; cleanup deletes m_form first and only then
    // resets this.
    std::unique_ptr<WindowSet> m_windows;
    DescribedExerciseWindow *m_form = nullptr;

    // Looks only at direct children of the diagram panel, and returns null when no control has
    // that name.
    QWidget *child(const QString &name) const
    {
        return m_form->diagramPanel->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    }
    // Renders the panel as it is now, so with the instant pace every finished painting is in the
    // image.
    QImage diagram() const { return m_form->diagramPanel->grab().toImage(); }

private Q_SLOTS:
    void init()
    {
        // Set again for every test, because one test switches to the timed pace and may stop
        // before restoring it.
        aos::sim::setPaintingPace(aos::sim::PaintingPace::Instant);
        m_windows = std::make_unique<WindowSet>(exerciseWindows);
        // The returned window is owned by the test and deleted in cleanup.
        m_form = DescribedExerciseWindow::open(designedFile);
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    void cleanup()
    {
        delete m_form;
        m_windows.reset();
    }

    // The file of the designed exercise gives every control of the designed window, named
    // alike, of the same kind, in the same place.
    void describedDiagramMatchesTheDesignedWindow()
    {
        auto *designed = aos::windows::instance<FilterExerciseWindow>();
        designed->show();
        QVERIFY(QTest::qWaitForWindowExposed(designed));
        int compared = 0;
        for (const QWidget *control : designed->diagramPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Unnamed controls of the designed window have nothing to be matched against, so they
            // are skipped.
            if (control->objectName().isEmpty())
                continue;
            const QWidget *described = child(control->objectName());
            QVERIFY2(described, qPrintable(control->objectName()));
            QCOMPARE(described->geometry(), control->geometry());
            // The step pictures of Na4 become buttons that the keyboard reaches too.
            if (!qobject_cast<const QToolButton *>(described))
                QCOMPARE(described->metaObject()->className(), control->metaObject()->className());
            ++compared;
        }
        // The described panel must hold exactly two direct children beyond the named controls
        // matched above.
        QCOMPARE(compared, m_form->diagramPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size() - 2);
        QCOMPARE(m_form->windowTitle(), designed->windowTitle());
        // The mode label text before any mode action has been triggered.
        QCOMPARE(m_form->modeLabel->text(), u"Режим работы не установлен!"_s);
        aos::test::saveScreenshot(designed, u"designed-exercise"_s);
    }

    void filteringPaintsTheFlowAndEscFinishesIt()
    {
        aos::test::saveScreenshot(m_form, u"described-exercise-start"_s);
        // Chooses the first mode; the single check below is then expected to move the window to
        // stage 2.
        m_form->modeActions.at(0)->trigger();
        m_form->stepButtons.value(u"NaIplus"_s)->click();
        m_form->checkButton->click();
        QCOMPARE(m_form->stageLabel->text(), u"Этап № 2"_s);
        // line_U2 is vertical, so a fully painted pipe gives as many blue pixels as its height;
        // line_D5 has none yet.
        QCOMPARE(bluePixels(diagram(), child(u"line_U2"_s)), child(u"line_U2"_s)->height());
        QCOMPARE(bluePixels(diagram(), child(u"line_D5"_s)), 0);

        aos::sim::setPaintingPace(aos::sim::PaintingPace::Timed);
        // With the timed pace and the slowest speed, painting is still running when the timer
        // below fires 300 ms later.
        m_form->paceActions.last()->trigger(); // the slowest pace
        // Eighteen clicks bring the F1 readout from 0 to 180, ten per click.
        for (int i = 0; i < 18; ++i)
            m_form->stepButtons.value(u"SpeedButton2"_s)->click();
        QCOMPARE(m_form->readouts.value(u"F1"_s)->text(), u"180"_s);
        bool busy = false;
        bool paintingSeen = false;
        // Fires while checkButton->click() is still painting, which needs an event loop to be
        // running. It records the busy cursor and painting state, saves a screenshot and presses
        // Escape. The captured locals are read only after click() returns.
        QTimer::singleShot(300, m_form, [&] {
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            paintingSeen = m_form->isPainting();
            aos::test::saveScreenshot(m_form, u"described-exercise-painting"_s);
            QTest::keyClick(m_form, Qt::Key_Escape);
        });
        m_form->checkButton->click();
        QVERIFY(busy);
        QVERIFY(paintingSeen);
        QVERIFY(!m_form->isPainting());
        QVERIFY(!QApplication::overrideCursor());
        const QImage image = diagram();
        // After Escape, every run of every flow path must be blue along its whole stroke, so
        // Escape completes the painting rather than leaving it half done.
        for (const aos::exercise::FlowPath &path : m_form->engine().description().paths) {
            for (const aos::exercise::PathRun &run : path.runs) {
                // The pipe name is left empty because strokeOf gets the pipe's geometry as its
                // second argument.
                const aos::sim::PipeRun pipeRun{{}, aos::sim::PaintRoutine(int(run.routine)), run.bottomInset};
                const aos::sim::Stroke stroke = aos::sim::strokeOf(pipeRun, child(run.pipe)->geometry());
                int painted = 0;
                for (int i = 0; i < stroke.length; ++i)
                    painted += image.pixel(stroke.pixel(i)) == blue;
                QCOMPARE(painted, stroke.length);
            }
        }
        QCOMPARE(m_form->stageLabel->text(), u"Режим фильтрации"_s);
        aos::test::saveScreenshot(m_form, u"described-exercise-painted"_s);

        aos::sim::setPaintingPace(aos::sim::PaintingPace::Instant);
        // Reset runs at the instant pace, so line_D5 is already grey when the diagram is grabbed.
        m_form->resetButton->click();
        QCOMPARE(bluePixels(diagram(), child(u"line_D5"_s)), 0);
        QCOMPARE(m_form->modeLabel->text(), u"Режим работы НЕ УСТАНОВЛЕН!"_s);
        // The valves stay where they were.
        QCOMPARE(m_form->engine().valveColour(u"Na1"_s), aos::exercise::ExerciseEngine::openColour);
    }

    void keyboardReachesTheStepButtonsAndTypedFlowCounts()
    {
        // Space on a focused QToolButton clicks it, so the keyboard alone opens Image4 and F3
        // shows 10.
        QToolButton *openNa4 = m_form->stepButtons.value(u"Image4"_s);
        openNa4->setFocus();
        QTest::keyClick(openNa4, Qt::Key_Space);
        QCOMPARE(m_form->readouts.value(u"F3"_s)->text(), u"10"_s);

        QSignalSpy modeChosen(m_form, &DescribedExerciseWindow::modeChosen);
        QSignalSpy checked(m_form, &DescribedExerciseWindow::checked);
        m_form->findChild<QAction *>(u"N3"_s)->trigger(); // "Взрыхление"
        QCOMPARE(modeChosen.size(), 1);
        m_form->stepButtons.value(u"SpeedButton6"_s)->click(); // Na5
        QLineEdit *na4Flow = m_form->readouts.value(u"F3"_s);
        // Without selecting first, typing would append to the current "10" and give "10120"
        // instead of 120.
        na4Flow->selectAll();
        QTest::keyClicks(na4Flow, u"120"_s);
        m_form->checkButton->click();
        // One check after the loosening mode, Na5 and a typed flow of 120 ends on stage 3, and
        // checked is emitted once.
        QCOMPARE(m_form->stageLabel->text(), u"Этап № 3"_s);
        QCOMPARE(m_form->instructionLabel->text(), u"Пока что всё..."_s);
        QCOMPARE(checked.size(), 1);
    }
};

AOS_TEST_MAIN(TestDescribedWindow)
#include "tst_describedwindow.moc"
