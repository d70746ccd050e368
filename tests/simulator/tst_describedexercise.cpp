// The designed sodium-cation exercise and its description in data/exercises/ run side by
// side: every operation sequence must leave the same texts, valve colours, paintings and
// alerts in both.
#include "exercise/exerciseengine.h"
#include "exercise/exercisereader.h"
#include "platform/apperror.h"
#include "simulator/filterexercise.h"
#include "support/testmain.h"

#include <QTest>

using aos::exercise::ExerciseDescription;
using aos::exercise::ExerciseEngine;
using aos::sim::FilterExercise;

using namespace Qt::Literals::StringLiterals;

namespace {

// What a display was asked to do, one line per request, for comparing two displays.
struct Log
{
    // One entry per request in call order, so two logs are equal only if both displays got the
    // same requests in the same order.
    QStringList entries;

    // With the lines the check has shown by then, which the window shows while it paints.
    void paint(const QString &pipe, const QColor &colour, quint16 speedFactor, const QString &instruction,
               const QString &stage, const QString &message)
    {
        // The colour is written by name in #rrggbb form, and the three text lines go in brackets
        // separated by "|".
        entries.append(
            u"paint %1 %2 %3 [%4|%5|%6]"_s.arg(pipe, colour.name()).arg(speedFactor).arg(instruction, stage, message));
    }
    void alert(const QString &message) { entries.append(u"alert "_s + message); }
};

// Logs the designed exercise's requests. exercise must be set before any painting, because
// paintPipe reads its texts.
class DesignedDisplay final : public FilterExercise::Display
{
public:
    Log log;
    const FilterExercise *exercise = nullptr;
    void paintPipe(const aos::sim::PipeRun &run, const QColor &colour, quint16 speedFactor) override
    {
        // The texts are read at the moment of painting, so the log records what was on screen
        // while the pipe was being painted.
        const aos::sim::ExerciseTexts &t = exercise->texts();
        log.paint(QString(run.pipe), colour, speedFactor, t.instructionLine, t.stageLine, t.messageLine);
    }
    void showAlert(const QString &message) override { log.alert(message); }
};

class DescribedDisplay final : public ExerciseEngine::Display
{
public:
    Log log;
    const ExerciseEngine *engine = nullptr;
    // Same as DesignedDisplay, but the engine's texts are looked up by key rather than read from
    // fields.
    void paintPipe(const aos::exercise::PathRun &run, const QColor &colour, quint16 speedFactor) override
    {
        log.paint(run.pipe, colour, speedFactor, engine->text(u"instruction"_s), engine->text(u"stage"_s),
                  engine->text(u"message"_s));
    }
    void showAlert(const QString &message) override { log.alert(message); }
};

// Both exercises and one way to drive them by a word.
struct Pair
{
    // Members are built in declaration order, so each display exists before the exercise it is
    // given on construction.
    DesignedDisplay designedDisplay;
    DescribedDisplay describedDisplay;
    FilterExercise designed{designedDisplay};
    ExerciseEngine described;

    // The back pointers are set once both objects exist, because each display needs its exercise
    // to read texts while painting.
    explicit Pair(const ExerciseDescription &description)
        : described(description, describedDisplay)
    {
        designedDisplay.exercise = &designed;
        describedDisplay.engine = &described;
    }

    // "Na1+", "Na2-", "hardness+", "mode:filtering", "check", "reset", "move",
    // "speed:100", "type:F3=120".
    void operate(const QString &operation)
    {
        // Maps each valve word to a member function of the designed exercise. The described engine
        // gets the control name and whether to open or close it instead.
        static const QHash<QString, void (FilterExercise::*)()> steps = {
            {u"Na1+"_s, &FilterExercise::openNa1},
            {u"Na1-"_s, &FilterExercise::closeNa1},
            {u"Na2+"_s, &FilterExercise::openNa2Step},
            {u"Na2-"_s, &FilterExercise::closeNa2Step},
            {u"Na4+"_s, &FilterExercise::openNa4Step},
            {u"Na4-"_s, &FilterExercise::closeNa4Step},
            {u"Na5+"_s, &FilterExercise::openNa5},
            {u"Na5-"_s, &FilterExercise::closeNa5},
            {u"hardness+"_s, &FilterExercise::raiseHardness},
            {u"hardness-"_s, &FilterExercise::lowerHardness},
        };
        static const QHash<QString, aos::sim::Mode> modes = {{u"filtering"_s, aos::sim::Mode::Filtering},
                                                             {u"regeneration"_s, aos::sim::Mode::Regeneration},
                                                             {u"loosening"_s, aos::sim::Mode::Loosening}};
        if (const auto step = steps.constFind(operation); step != steps.constEnd()) {
            (designed.*step.value())();
            // Dropping the trailing sign gives the control name, so "Na2+" opens "Na2" and "Na2-"
            // closes it.
            const QString control = operation.chopped(1);
            if (operation.endsWith(u'+'))
                described.open(control);
            else
                described.close(control);
        } else if (operation.startsWith(u"mode:"_s)) {
            // The word after "mode:" reaches the designed side as a Mode from the table and the
            // described side as plain text, so "mode:loosening" gives Mode::Loosening and
            // "loosening".
            designed.chooseMode(modes.value(operation.mid(5)));
            described.chooseMode(operation.mid(5));
        } else if (operation == u"check"_s) {
            designed.check();
            described.check();
        } else if (operation == u"reset"_s) {
            designed.reset();
            described.reset();
        } else if (operation == u"move"_s) {
            designed.showValveMovement();
            described.showValveMovement();
        } else if (operation.startsWith(u"speed:"_s)) {
            // "speed:100" sets 100 on both sides, cut to 16 bits in the same way for each.
            designed.setSpeedFactor(quint16(operation.mid(6).toUInt()));
            described.setSpeedFactor(quint16(operation.mid(6).toUInt()));
        } else if (operation.startsWith(u"type:"_s)) {
            // section takes the field after the first "=", so "type:F3=120" gives "120".
            const QString value = operation.section(u'=', 1);
            designed.texts().na4Flow = value; // the one read-out a check reads
            // The described side sets the same read-out through its F3 key, which sits in the same
            // place as na4Flow in the state lists.
            described.setText(u"F3"_s, value);
        } else {
            QFAIL(qPrintable(u"unknown operation "_s + operation));
        }
    }

    // Every text and colour of the designed exercise beside the described one's.
    QStringList designedState() const
    {
        const aos::sim::ExerciseTexts &t = designed.texts();
        // The two state lists are compared element by element, so this order must match
        // describedState. A field added to one list needs its counterpart at the same place in the
        // other.
        return {t.instructionLine,
                t.stageLine,
                t.messageLine,
                t.modeLine,
                t.na2Flow,
                t.solutionFlow,
                t.na4Flow,
                t.topPressure,
                t.bottomPressure,
                t.solutionPressure,
                t.hardness,
                t.caption,
                designed.valveColour(aos::sim::Valve::Na1).name(),
                designed.valveColour(aos::sim::Valve::Na2).name(),
                designed.valveColour(aos::sim::Valve::Na4).name(),
                designed.valveColour(aos::sim::Valve::Na5).name(),
                QString::number(designed.speedFactor())};
    }
    QStringList describedState() const
    {
        const ExerciseEngine &e = described;
        // Keys follow the designed fields in order: F1 for na2Flow, f2 for solutionFlow, F3 for
        // na4Flow, P1 to P3 for the three pressures, and the description title for the caption.
        return {e.text(u"instruction"_s),
                e.text(u"stage"_s),
                e.text(u"message"_s),
                e.text(u"mode"_s),
                e.text(u"F1"_s),
                e.text(u"f2"_s),
                e.text(u"F3"_s),
                e.text(u"P1"_s),
                e.text(u"P2"_s),
                e.text(u"P3"_s),
                e.text(u"Hardness"_s),
                e.description().title,
                e.valveColour(u"Na1"_s).name(),
                e.valveColour(u"Na2"_s).name(),
                e.valveColour(u"Na4"_s).name(),
                e.valveColour(u"Na5"_s).name(),
                QString::number(e.speedFactor())};
    }
};

// Splits on single spaces and skips empty parts, so extra spaces between words do no harm.
QStringList ops(const char *text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// A list holding count copies of the operation, so times(3, "Na2+") gives three "Na2+" entries.
QStringList times(int count, const QString &operation)
{
    return QStringList(count, operation);
}

} // namespace

class TestDescribedExercise : public QObject
{
    Q_OBJECT

private:
    // Read once for all rows, and each row builds a new Pair from it.
    ExerciseDescription m_description;

private Q_SLOTS:
    void initTestCase()
    {
        try {
            // A read error is turned into a test failure that carries the AppError text.
            m_description = aos::exercise::readExerciseFile(QStringLiteral(AOS_DATA_DIR "/exercises/na-cation.json"));
        } catch (const aos::AppError &error) {
            QFAIL(qPrintable(error.text()));
        }
    }

    void sameTextsColoursAndPaintingAfterEveryStep_data()
    {
        QTest::addColumn<QStringList>("operations");
        // Press counts that take each valve to its limit, going by the row names: 18 for Na2 and
        // 12 for Na4.
        const QStringList na2ToLimit = times(18, u"Na2+"_s);
        const QStringList na4ToLimit = times(12, u"Na4+"_s);

        QTest::newRow("start, check without a mode") << ops("check move");
        QTest::newRow("filtering: Na1 not open") << ops("mode:filtering check check");
        QTest::newRow("filtering: Na1, then Na2 part-way")
            << ops("mode:filtering Na1+ check Na2+ Na2+ check move check");
        QTest::newRow("filtering: Na2 lands on the limit, passes")
            << ops("mode:filtering Na1+ check") + na2ToLimit + ops("check check");
        QTest::newRow("filtering: Na2 beyond the limit") << ops("mode:filtering Na1+") + na2ToLimit + ops("Na2+ check");
        QTest::newRow("filtering: Na1 closed after passing") << ops("mode:filtering Na1+ check Na1- check Na1+ check");
        QTest::newRow("filtering: pace changed before the painting")
            << ops("speed:10 mode:filtering Na1+ check speed:300 Na2+ check");
        // Na2 is opened 18 times and closed 19. Na4 is opened one step past its limit and closed
        // 13 times, so both are driven through every band in both directions.
        QTest::newRow("throttle bands opening and closing")
            << na2ToLimit + times(19, u"Na2-"_s) + na4ToLimit + ops("Na4+") + times(13, u"Na4-"_s);
        QTest::newRow("movement part-way") << ops("Na2+ move Na2+ Na2- move Na4+ move Na4- move");
        // Two lowers first, then sixteen raises, then one lower, so the hardness moves both ways
        // across its whole range.
        QTest::newRow("hardness: floor and the alert")
            << ops("hardness- hardness-") + times(16, u"hardness+"_s) + ops("hardness-");
        QTest::newRow("regeneration") << ops("mode:regeneration check Na1+ check");
        QTest::newRow("loosening: Na1 open") << ops("mode:loosening Na1+ check");
        QTest::newRow("loosening: Na2 not closed") << ops("mode:loosening Na2+ check Na2+ Na2- check");
        QTest::newRow("loosening: Na5 not open") << ops("mode:loosening check check");
        QTest::newRow("loosening: every stage, low flow")
            << ops("mode:loosening Na5+ check Na4+ check check type:F3=120 check");
        QTest::newRow("loosening: every stage, full flow")
            << ops("mode:loosening Na5+ check") + na4ToLimit + ops("check check");
        QTest::newRow("loosening: Na4 past its limit")
            << ops("mode:loosening Na5+") + na4ToLimit + ops("Na4+ check Na4- Na4+ check");
        QTest::newRow("loosening: typed flow") << ops("mode:loosening Na5+ check type:F3=95 Na4+ check");
        QTest::newRow("reset keeps the valves, then filtering again")
            << ops("hardness+ mode:filtering Na1+ Na2+ check reset check mode:filtering check");
        QTest::newRow("reset during loosening, pace kept")
            << ops("speed:20 mode:loosening Na5+ check Na4+ check reset mode:loosening check");
        // Switching modes in the middle shows whether a check in one mode sees the stage reached
        // in another, in the designed and the described exercise alike.
        QTest::newRow("modes share the stage counter")
            << ops("mode:loosening Na5+ check mode:filtering check mode:loosening Na4+ check")
                   + ops("mode:filtering Na1+ check mode:loosening check");
        QTest::newRow("regeneration starts the stages over")
            << ops("mode:loosening Na5+ check mode:regeneration mode:loosening check");
    }

    void sameTextsColoursAndPaintingAfterEveryStep()
    {
        QFETCH(QStringList, operations);
        // A fresh Pair for each row, so no state carries over from one row to the next.
        Pair pair(m_description);
        // Both must already agree in their starting texts, colours and pace before any operation.
        QCOMPARE(pair.describedState(), pair.designedState());
        for (const QString &operation : operations) {
            pair.operate(operation);
            // QFAIL inside operate returns only from operate, so the loop has to check for a
            // failure itself and stop.
            if (QTest::currentTestFailed())
                return;
            const QByteArray step = operation.toUtf8();
            // The message prints both states joined by "|", so a mismatch shows which field
            // differs after which operation.
            QVERIFY2(pair.describedState() == pair.designedState(),
                     qPrintable(u"after %1:\n designed  %2\n described %3"_s.arg(
                         operation, pair.designedState().join(u'|'), pair.describedState().join(u'|'))));
            // Logs are compared after every step, so the two displays must receive the same paint
            // and alert requests in the same order, not merely end in the same state.
            QCOMPARE(pair.describedDisplay.log.entries, pair.designedDisplay.log.entries);
        }
    }
};

AOS_TEST_MAIN(TestDescribedExercise)
#include "tst_describedexercise.moc"
