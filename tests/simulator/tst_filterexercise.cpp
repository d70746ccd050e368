/*
 * Runs the filter exercise logic with no widgets, through a RecordingDisplay that implements its
 * Display interface. The display logs every paintPipe call with the instruction and stage texts
 * current at that moment, and keeps every alert. init builds a fresh display and exercise and
 * points the display back at the exercise so it can read texts() while painting. Tests press valve
 * steps, choose modes, change hardness and call check() or reset(), then compare stage, flows,
 * marks, texts and the logged paintings. Data-driven cases cover valve step arithmetic and where
 * loosening stops.
 */
#include "simulator/filterexercise.h"
#include "support/testmain.h"

#include <QTest>

#include <memory>

using aos::sim::FilterExercise;
using aos::sim::Mode;
using aos::sim::Valve;

namespace {

// Records what the exercise asks its window to do, with the texts shown at that moment.
class RecordingDisplay final : public FilterExercise::Display
{
public:
    // One logged paintPipe call, with the texts copied when it happened, so a test can see what
    // was shown while a pipe was painted and not only afterwards.
    struct Painting
    {
        QString pipe;
        QColor colour;
        // Passed through as given; in these tests normal painting uses 450 and reset uses 1.
        quint16 speedFactor;
        QString instructionLine; // while the pipe is painted
        QString stageLine;       // while the pipe is painted
    };

    // Set in init right after the exercise is built; paintPipe dereferences it, so it must be set
    // before any painting call.
    const FilterExercise *exercise = nullptr;
    QList<Painting> paintings;
    QStringList alerts;

    void paintPipe(const aos::sim::PipeRun &run, const QColor &colour, quint16 speedFactor) override
    {
        paintings.append(
            {QString(run.pipe), colour, speedFactor, exercise->texts().instructionLine, exercise->texts().stageLine});
    }
    // Every alert is kept in order, so repeated alerts can be counted.
    void showAlert(const QString &message) override { alerts.append(message); }

    // Only the pipe names, in call order, so that whole painted sequences can be compared with the
    // lists below.
    QStringList paintedPipes() const
    {
        QStringList pipes;
        for (const Painting &painting : paintings)
            pipes.append(painting.pipe);
        return pipes;
    }
};

// The three pipes painted first, in this order, when filtering passes Na1; the comparisons are
// order-sensitive.
const QStringList inletPipes = {"line_U1", "line_U2", "line_D1"};
// The nine pipes painted, in this order, once Na2 carries flow; together with the inlet there are
// twelve.
const QStringList outletPipes = {"line_D2", "line_U3", "line_U4", "line_D4", "line_U5",
                                 "line_U6", "line_D5", "line_D6", "line_U7"};

// Calls the member operation the given number of times; zero times does nothing.
void repeat(int times, FilterExercise &exercise, void (FilterExercise::*operation)())
{
    for (int i = 0; i < times; ++i)
        (exercise.*operation)();
}

} // namespace

class TestFilterExercise : public QObject
{
    Q_OBJECT

private:
    RecordingDisplay m_display;
    std::unique_ptr<FilterExercise> m_exercise;

    FilterExercise &exercise() { return *m_exercise; }

private Q_SLOTS:
    void init();

    void valveStepsSetFlowMarksAndPressures_data();
    void valveStepsSetFlowMarksAndPressures();
    void checkDoesNothingWithoutModeOrInRegeneration_data();
    void checkDoesNothingWithoutModeOrInRegeneration();

    void looseningPassesStagesOneToThreeInOnePress();
    void looseningStopsAtTheFirstStageNotPassed_data();
    void looseningStopsAtTheFirstStageNotPassed();
    void looseningCarriesTheStageOverToTheNextPress();

    void filteringStageByStagePaintsInletThenOutlet();
    void filteringAfterPartWayOpeningPaintsEverythingOnce();
    void filteringWithNa1ClosedStillPaintsBeyondIt();

    void hardnessAlertsAboveTwoHundredAndStopsAtSixty();
    void modesKeepOrResetTheStage_data();
    void modesKeepOrResetTheStage();
    void resetStartsOverButKeepsValvesAndFlows();
};

void TestFilterExercise::init()
{
    // Assigning a fresh display clears the logs and the back pointer. The exercise is then built
    // on the same member, which keeps its address, and the pointer is set last. The hardness test
    // calls init() again midway to start over.
    m_display = RecordingDisplay();
    m_exercise = std::make_unique<FilterExercise>(m_display);
    m_display.exercise = m_exercise.get();
}

void TestFilterExercise::valveStepsSetFlowMarksAndPressures_data()
{
    QTest::addColumn<bool>("na4");    // else Na2
    QTest::addColumn<int>("opening"); // opening steps, then
    QTest::addColumn<int>("closing"); // closing steps
    QTest::addColumn<int>("flow");
    QTest::addColumn<int>("openingMark");
    QTest::addColumn<int>("closingMark");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");

    // Each step moves the flow by ten: one step gives 10, with no pressures shown yet.
    QTest::newRow("Na2 +10 keeps the pressures") << false << 1 << 0 << 10 << 1 << 0 << "10"
                                                 << ""
                                                 << "";
    // Three steps give flow 30, and both pressure readouts show 5.5.
    QTest::newRow("Na2 +30") << false << 3 << 0 << 30 << 1 << 0 << "30"
                             << "5.5"
                             << "5.5";
    QTest::newRow("Na2 +100") << false << 10 << 0 << 100 << 1 << 0 << "100"
                              << "4"
                              << "4";
    // At 150 the pressures still show the 4 set at 100.
    QTest::newRow("Na2 +150 keeps the last pressures") << false << 15 << 0 << 150 << 1 << 0 << "150"
                                                       << "4"
                                                       << "4";
    // Na2 stops at 180: eighteen steps land on it with opening mark 1.
    QTest::newRow("Na2 landing on 180 stays within the limit") << false << 18 << 0 << 180 << 1 << 0 << "180"
                                                               << "2"
                                                               << "2";
    // A nineteenth step leaves the flow at 180 but raises the opening mark to 2.
    QTest::newRow("Na2 one step beyond 180") << false << 19 << 0 << 180 << 2 << 0 << "180"
                                             << "2"
                                             << "2";
    // Two steps open and one closes, so 20 - 10 = 10, with closing mark 1 and the opening mark
    // back at 0.
    QTest::newRow("Na2 -10 to 10") << false << 2 << 1 << 10 << 0 << 1 << "10"
                                   << "6"
                                   << "6";
    // Closing to 0 sets closing mark 2, and both pressures read 0.
    QTest::newRow("Na2 -10 to 0 closes at once") << false << 1 << 1 << 0 << 0 << 2 << "0"
                                                 << "0"
                                                 << "0";
    // Closing with the flow already at 0 keeps it at 0 and still gives closing mark 2.
    QTest::newRow("Na2 closing below 0") << false << 0 << 1 << 0 << 0 << 2 << "0"
                                         << "0"
                                         << "0";
    // The Na4 pressures at 30 read 0, unlike the 5.5 that Na4 shows at 30 after closing from 40.
    QTest::newRow("Na4 +30") << true << 3 << 0 << 30 << 1 << 0 << "30"
                             << "0"
                             << "0";
    QTest::newRow("Na4 +50") << true << 5 << 0 << 50 << 1 << 0 << "50"
                             << "3"
                             << "3.5";
    // Na4 stops at 120; a thirteenth step gives mark 2 with the flow unchanged.
    QTest::newRow("Na4 landing on 120") << true << 12 << 0 << 120 << 1 << 0 << "120"
                                        << "2"
                                        << "4";
    QTest::newRow("Na4 one step beyond 120") << true << 13 << 0 << 120 << 2 << 0 << "120"
                                             << "2"
                                             << "4";
    // Four steps open and one closes: 40 - 10 = 30.
    QTest::newRow("Na4 -10 to 30") << true << 4 << 1 << 30 << 0 << 1 << "30"
                                   << "5.5"
                                   << "5.5";
    QTest::newRow("Na4 -10 to 60") << true << 7 << 1 << 60 << 0 << 1 << "60"
                                   << "3"
                                   << "3.5";
}

void TestFilterExercise::valveStepsSetFlowMarksAndPressures()
{
    QFETCH(bool, na4);
    QFETCH(int, opening);
    QFETCH(int, closing);
    repeat(opening, exercise(), na4 ? &FilterExercise::openNa4Step : &FilterExercise::openNa2Step);
    repeat(closing, exercise(), na4 ? &FilterExercise::closeNa4Step : &FilterExercise::closeNa2Step);
    // Called once after every step, before any value is read.
    exercise().showValveMovement();

    const aos::sim::ThrottleValve &valve = na4 ? exercise().na4() : exercise().na2();
    QTEST(valve.flow, "flow");
    QTEST(valve.openingMark, "openingMark");
    QTEST(valve.closingMark, "closingMark");
    QTEST(na4 ? exercise().texts().na4Flow : exercise().texts().na2Flow, "readout");
    QTEST(exercise().texts().topPressure, "p1");
    QTEST(exercise().texts().bottomPressure, "p2");
    // The valve rests in the colour of its last step, moving or not.
    const QColor last = closing > 0 ? FilterExercise::closedColour : FilterExercise::openColour;
    QCOMPARE(exercise().valveColour(na4 ? Valve::Na4 : Valve::Na2), last);
}

void TestFilterExercise::checkDoesNothingWithoutModeOrInRegeneration_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("no mode") << Mode::None;
    QTest::newRow("regeneration") << Mode::Regeneration;
}

void TestFilterExercise::checkDoesNothingWithoutModeOrInRegeneration()
{
    QFETCH(Mode, mode);
    exercise().openNa1();
    repeat(3, exercise(), &FilterExercise::openNa2Step);
    exercise().chooseMode(mode);
    // Copied before check so that all three text lines can be shown to be unchanged by it.
    const aos::sim::ExerciseTexts before = exercise().texts();

    exercise().check();

    // Without a mode or in regeneration, check keeps the stage at 0, paints nothing, leaves the
    // flow undrawn and keeps the start speed.
    QCOMPARE(exercise().stage(), 0);
    QVERIFY(m_display.paintings.isEmpty());
    QVERIFY(!exercise().flowDrawn());
    QCOMPARE(exercise().speedFactor(), FilterExercise::startSpeedFactor);
    QCOMPARE(exercise().texts().instructionLine, before.instructionLine);
    QCOMPARE(exercise().texts().stageLine, before.stageLine);
    QCOMPARE(exercise().texts().messageLine, before.messageLine);
}

void TestFilterExercise::looseningPassesStagesOneToThreeInOnePress()
{
    exercise().openNa5();
    // Twelve steps bring Na4 to 120, the flow that stage 3 waits for.
    repeat(12, exercise(), &FilterExercise::openNa4Step);
    exercise().chooseMode(Mode::Loosening);

    // Na1 closed and Na2 at 0 hold from the start, so a single press passes every stage up to the
    // third.
    exercise().check();

    QCOMPARE(exercise().texts().instructionLine, QString("Пока что всё..."));
    QCOMPARE(exercise().texts().stageLine, QString("Этап № 3"));
    QCOMPARE(exercise().texts().messageLine, QString());
    QCOMPARE(exercise().stage(), 3);
    // Loosening paints no pipes.
    QVERIFY(m_display.paintings.isEmpty());
}

void TestFilterExercise::looseningStopsAtTheFirstStageNotPassed_data()
{
    QTest::addColumn<bool>("na1Open");
    QTest::addColumn<int>("na2Opening");
    QTest::addColumn<int>("na2Closing");
    QTest::addColumn<bool>("na5Open");
    QTest::addColumn<int>("na4Opening");
    QTest::addColumn<QString>("typedF3"); // typed into the read-out after the steps, if any
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("instructionLine");
    QTest::addColumn<QString>("stageLine");

    // Stage 0 fails while Na1 is open, and the instruction names Na1.
    QTest::newRow("Na1 open") << true << 0 << 0 << true << 12 << "" << 0 << "Na 1 НЕ закрыто"
                              << "Этап № 1";
    // Three steps open and one closes, leaving Na2 at 20, so stage 0 fails on Na2.
    QTest::newRow("Na2 not closed to 0") << false << 3 << 1 << true << 12 << "" << 0 << "Na 2 НЕ закрыто"
                                         << "Этап № 1";
    // Na2 back at 0 passes stage 0; stage 1 then fails because Na5 is closed.
    QTest::newRow("Na2 closed to 0") << false << 2 << 2 << false << 0 << "" << 1 << "Na 5 НЕ открыто"
                                     << "Этап № 2";
    QTest::newRow("Na4 not opened") << false << 0 << 0 << true << 0 << "" << 2 << "Na 4 НЕ открыто"
                                    << "Этап № 3";
    // Thirteen steps keep the flow at 120 but give opening mark 2, which counts as not opened.
    QTest::newRow("Na4 opened beyond 120") << false << 0 << 0 << true << 13 << "" << 2 << "Na 4 НЕ открыто"
                                           << "Этап № 3";
    // Na4 at 50 reaches stage 3 and reports that the flow is not set.
    QTest::newRow("Na4 at 50: flow not set, stage 3 all the same")
        << false << 0 << 0 << true << 5 << "" << 3 << " Расход не установлен"
        << "Этап № 3";
    // At 80 no message is shown, and stage 3 keeps its "open Na4" instruction.
    QTest::newRow("Na4 at 80: no message, stage 3 waits for 120")
        << false << 0 << 0 << true << 8 << "" << 3 << "Открыть Na 4"
        << "Этап № 3";
    // Typed text replaces the flow from the steps: "120" over a stepped 80 finishes the exercise.
    QTest::newRow("120 typed into F3 counts") << false << 0 << 0 << true << 8 << "120" << 3 << "Пока что всё..."
                                              << "Этап № 3";
    // "7 л" is read as 7, so even with twelve steps (120) the flow counts as not set.
    QTest::newRow("F3 read by its leading digits")
        << false << 0 << 0 << true << 12 << "7 л" << 3 << " Расход не установлен"
        << "Этап № 3";
}

void TestFilterExercise::looseningStopsAtTheFirstStageNotPassed()
{
    QFETCH(bool, na1Open);
    QFETCH(int, na2Opening);
    QFETCH(int, na2Closing);
    QFETCH(bool, na5Open);
    QFETCH(int, na4Opening);
    QFETCH(QString, typedF3);
    if (na1Open)
        exercise().openNa1();
    repeat(na2Opening, exercise(), &FilterExercise::openNa2Step);
    repeat(na2Closing, exercise(), &FilterExercise::closeNa2Step);
    if (na5Open)
        exercise().openNa5();
    repeat(na4Opening, exercise(), &FilterExercise::openNa4Step);
    if (!typedF3.isEmpty())
        exercise().texts().na4Flow = typedF3;
    exercise().chooseMode(Mode::Loosening);

    exercise().check();

    QTEST(exercise().stage(), "stage");
    QTEST(exercise().texts().instructionLine, "instructionLine");
    QTEST(exercise().texts().stageLine, "stageLine");
}

void TestFilterExercise::looseningCarriesTheStageOverToTheNextPress()
{
    exercise().chooseMode(Mode::Loosening);
    // With no steps taken, stage 0 passes and the check stops at stage 1 because Na5 is closed.
    exercise().check();
    QCOMPARE(exercise().stage(), 1);
    QCOMPARE(exercise().texts().instructionLine, QString("Na 5 НЕ открыто"));

    // Opening Na1 now no longer matters: stage 1 is not checked again.
    exercise().openNa1();
    exercise().openNa5();
    repeat(12, exercise(), &FilterExercise::openNa4Step);
    exercise().check();
    QCOMPARE(exercise().stage(), 3);
    QCOMPARE(exercise().texts().instructionLine, QString("Пока что всё..."));
}

void TestFilterExercise::filteringStageByStagePaintsInletThenOutlet()
{
    exercise().chooseMode(Mode::Filtering);
    exercise().openNa1();

    exercise().check();

    // With Na1 open, the first check paints the three inlet pipes blue at 450. During that
    // painting the texts still show stage 1; they move on to stage 2 only afterwards.
    QCOMPARE(m_display.paintedPipes(), inletPipes);
    for (const RecordingDisplay::Painting &painting : m_display.paintings) {
        QCOMPARE(painting.colour, QColor(0, 0, 255));
        QCOMPARE(painting.speedFactor, quint16(450));
        QCOMPARE(painting.instructionLine, QString("Открыть Na 1"));
        QCOMPARE(painting.stageLine, QString("Этап № 1"));
    }
    QCOMPARE(exercise().texts().instructionLine, QString("Открыть Na 2"));
    QCOMPARE(exercise().texts().stageLine, QString("Этап № 2"));
    QCOMPARE(exercise().stage(), 1);
    QCOMPARE(exercise().speedFactor(), quint16(450));

    m_display.paintings.clear();
    // Eighteen steps bring Na2 to 180; the second check then paints the outlet, first showing the
    // "Na2 приоткрыт" instruction.
    repeat(18, exercise(), &FilterExercise::openNa2Step);
    exercise().check();

    QCOMPARE(m_display.paintedPipes(), outletPipes);
    QCOMPARE(m_display.paintings.first().instructionLine, QString("Na2 приоткрыт"));
    QCOMPARE(exercise().texts().instructionLine, QString());
    QCOMPARE(exercise().texts().messageLine, QString());
    QCOMPARE(exercise().texts().stageLine, QString("Режим фильтрации"));
    QVERIFY(exercise().flowDrawn());
    // After the flow is drawn the stage is worked out again from Na1 and comes back as 1.
    QCOMPARE(exercise().stage(), 1); // derived from Na1 again
}

void TestFilterExercise::filteringAfterPartWayOpeningPaintsEverythingOnce()
{
    exercise().chooseMode(Mode::Filtering);
    exercise().openNa1();
    repeat(2, exercise(), &FilterExercise::openNa2Step);

    // Na2 already at 20 makes one press paint inlet and outlet together, while the texts stay on
    // stage 2.
    exercise().check();

    QCOMPARE(m_display.paintedPipes(), inletPipes + outletPipes);
    QCOMPARE(exercise().texts().instructionLine, QString("Открыть Na 2"));
    QCOMPARE(exercise().texts().stageLine, QString("Этап № 2"));

    // With the path drawn, the full opening only reports the flow.
    m_display.paintings.clear();
    // Sixteen more steps reach 180; with the path drawn, the check paints nothing and only reports
    // the flow as set.
    repeat(16, exercise(), &FilterExercise::openNa2Step);
    exercise().check();
    QVERIFY(m_display.paintings.isEmpty());
    QCOMPARE(exercise().texts().instructionLine, QString("Расход установлен"));
    QCOMPARE(exercise().texts().stageLine, QString("Этап № 2"));

    exercise().reset();
    m_display.paintings.clear();
    exercise().chooseMode(Mode::Filtering);
    // Reset keeps Na1 open and Na2 at 180, so one more step only raises the opening mark to 2 and
    // the path is painted again in full.
    exercise().openNa2Step(); // beyond 180 once more: mark 2
    exercise().check();
    QCOMPARE(m_display.paintedPipes(), inletPipes + outletPipes); // Na1 stayed open
    QCOMPARE(exercise().texts().instructionLine, QString("Расход установлен"));
}

void TestFilterExercise::filteringWithNa1ClosedStillPaintsBeyondIt()
{
    exercise().chooseMode(Mode::Filtering);
    // Four steps put Na2 at 40 with Na1 closed. Only the outlet is painted, at the start speed,
    // while the message reports Na1 and the stage stays 0.
    repeat(4, exercise(), &FilterExercise::openNa2Step);

    exercise().check();

    QCOMPARE(exercise().texts().messageLine, QString("Na 1 НЕ открыт"));
    QCOMPARE(exercise().texts().instructionLine, QString("Открыть Na 1"));
    QCOMPARE(exercise().texts().stageLine, QString("Этап № 1"));
    QCOMPARE(m_display.paintedPipes(), outletPipes);
    QCOMPARE(m_display.paintings.first().speedFactor, FilterExercise::startSpeedFactor);
    QCOMPARE(exercise().stage(), 0);
}

void TestFilterExercise::hardnessAlertsAboveTwoHundredAndStopsAtSixty()
{
    // Hardness rises by ten a step: twenty steps reach 200 with no alert.
    repeat(20, exercise(), &FilterExercise::raiseHardness);
    QCOMPARE(exercise().texts().hardness, QString("200"));
    QVERIFY(m_display.alerts.isEmpty());

    exercise().raiseHardness();
    // Each step above 200 alerts again: 210 alerts once and 220 alerts a second time.
    QCOMPARE(exercise().texts().hardness, QString("210"));
    QCOMPARE(m_display.alerts, QStringList{"Фильтр подлежит выводу на регенерацию!"});
    exercise().raiseHardness();
    QCOMPARE(m_display.alerts.size(), 2); // every step above 200 alerts again

    // Twenty lowering steps from 220 would reach 20, but hardness stops at 60.
    repeat(20, exercise(), &FilterExercise::lowerHardness);
    QCOMPARE(exercise().hardness(), 60);
    QCOMPARE(exercise().texts().hardness, QString("60"));

    // The floor holds from below it as well: the start value 0 lowers to 60.
    init();
    // A fresh exercise starts at hardness 0, and one lowering step jumps it to the floor of 60.
    exercise().lowerHardness();
    QCOMPARE(exercise().texts().hardness, QString("60"));
}

void TestFilterExercise::modesKeepOrResetTheStage_data()
{
    QTest::addColumn<Mode>("next");
    QTest::addColumn<int>("stage");
    QTest::newRow("filtering keeps it") << Mode::Filtering << 2;
    QTest::newRow("loosening keeps it") << Mode::Loosening << 2;
    QTest::newRow("regeneration resets it") << Mode::Regeneration << 0;
}

void TestFilterExercise::modesKeepOrResetTheStage()
{
    QFETCH(Mode, next);
    exercise().openNa5();
    // Na5 open and hardness raised to 30; the loosening check then stops at stage 2, because Na4
    // is closed.
    repeat(3, exercise(), &FilterExercise::raiseHardness);
    exercise().chooseMode(Mode::Loosening);
    exercise().check();
    QCOMPARE(exercise().stage(), 2);

    // Filtering and loosening keep the stage; regeneration resets it to 0 and alerts once.
    exercise().chooseMode(next);

    QCOMPARE(exercise().mode(), next);
    QTEST(exercise().stage(), "stage");
    if (next == Mode::Regeneration) {
        // The readout shows ">200" while hardness() stays at the 30 set above.
        QCOMPARE(exercise().texts().hardness, QString(">200"));
        QCOMPARE(exercise().hardness(), 30);
        QCOMPARE(exercise().texts().instructionLine, QString("Фильтру необходима регенерация"));
        QCOMPARE(exercise().texts().modeLine, QString("Режим работы - Регенерация"));
        QCOMPARE(m_display.alerts, QStringList{"Фильтр подлежит выводу на регенерацию!"});
    } else {
        QCOMPARE(exercise().texts().modeLine, next == Mode::Filtering ? QString("Режим работы - Фильтрация!")
                                                                      : QString("Режим работы - Взрыхление"));
        QVERIFY(m_display.alerts.isEmpty());
    }
}

void TestFilterExercise::resetStartsOverButKeepsValvesAndFlows()
{
    exercise().chooseMode(Mode::Filtering);
    exercise().openNa1();
    repeat(5, exercise(), &FilterExercise::openNa2Step);
    repeat(3, exercise(), &FilterExercise::openNa4Step);
    exercise().openNa5();
    exercise().raiseHardness();
    exercise().check();
    QVERIFY(exercise().flowDrawn());
    m_display.paintings.clear();

    // Reset goes back to no mode, stage 0 and hardness 60, leaves the flow undrawn and sets both
    // throttle marks to 0 opening and 2 closing.
    exercise().reset();

    QCOMPARE(exercise().mode(), Mode::None);
    QCOMPARE(exercise().stage(), 0);
    QCOMPARE(exercise().hardness(), 60);
    QVERIFY(!exercise().flowDrawn());
    QCOMPARE(exercise().na2().openingMark, 0);
    QCOMPARE(exercise().na2().closingMark, 2);
    QCOMPARE(exercise().na4().openingMark, 0);
    QCOMPARE(exercise().na4().closingMark, 2);
    const aos::sim::ExerciseTexts &texts = exercise().texts();
    QCOMPARE(texts.caption, QString("Фильтрование, вывод на регенерацию и взрыхление"));
    QCOMPARE(texts.instructionLine, QString(" Для контроля - нажмите \"КОНТРОЛЬ\""));
    QCOMPARE(texts.modeLine, QString("Режим работы НЕ УСТАНОВЛЕН!"));
    // Every readout and the stage and message lines come back empty; the caption, instruction and
    // mode lines get their start texts.
    for (const QString &emptied :
         {texts.stageLine, texts.messageLine, texts.hardness, texts.na2Flow, texts.solutionFlow, texts.na4Flow,
          texts.topPressure, texts.bottomPressure, texts.solutionPressure})
        QCOMPARE(emptied, QString());

    // The whole path is painted back to grey at the quickest pace, then the pace is restored.
    QCOMPARE(m_display.paintedPipes(), inletPipes + outletPipes);
    // All twelve pipes are repainted grey at speed 1, and afterwards speedFactor() is back at 450.
    for (const RecordingDisplay::Painting &painting : m_display.paintings) {
        QCOMPARE(painting.colour, QColor(128, 128, 128));
        QCOMPARE(painting.speedFactor, quint16(1));
    }
    QCOMPARE(exercise().speedFactor(), quint16(450));

    // Kept: Na1 open, the flows and every valve colour.
    QVERIFY(exercise().na1Open());
    // The flows survive reset: five Na2 steps gave 50 and three Na4 steps gave 30.
    QCOMPARE(exercise().na2().flow, 50);
    QCOMPARE(exercise().na4().flow, 30);
    for (Valve valve : {Valve::Na1, Valve::Na2, Valve::Na4, Valve::Na5})
        QCOMPARE(exercise().valveColour(valve), FilterExercise::openColour);
}

AOS_TEST_MAIN(TestFilterExercise)
#include "tst_filterexercise.moc"
