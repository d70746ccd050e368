/*
 * Runs the exercise reader, engine and checker against a two-valve fixture and the shipped
 * exercise. The reader tests either load a good file, or make one text replacement in the fixture
 * and require readExercise to throw an AppError. That error's text must name the file, the line,
 * and either a JSON error or the dotted path of the field. The engine test plays one mode through
 * its stages on a RecordingDisplay, which keeps each painted pipe as its name and colour. The
 * checker tests write each variant to a temporary folder and compare the findings of
 * checkExerciseFile, and the exit code and report of runCheckCommand, with expected prefixes.
 */
#include "bank/checkcommand.h"
#include "exercise/exercisecheck.h"
#include "exercise/exerciseengine.h"
#include "exercise/exercisereader.h"
#include "platform/apperror.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace aos::exercise;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString fixture = QStringLiteral(AOS_FIXTURES_DIR "/exercises/two-valves.json");

// Reads the whole fixture. A file that cannot be opened gives an empty array, so callers fail at
// their contains() checks and do not go on with no text.
QByteArray fixtureText()
{
    QFile file(fixture);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Display that only records what it is asked to do. Each paintPipe call adds "pipe #rrggbb", with
// QColor::name giving lowercase hex, so the order and colour of painting can be compared as plain
// strings. The third argument is ignored.
class RecordingDisplay final : public ExerciseEngine::Display
{
public:
    QStringList painted;
    QStringList alerts;
    void paintPipe(const PathRun &run, const QColor &colour, quint16) override
    {
        painted.append(run.pipe + u' ' + colour.name());
    }
    void showAlert(const QString &message) override { alerts.append(message); }
};

} // namespace

class TestExerciseFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reads the shipped exercise, not the fixture. d.valve, d.element and d.path return pointers
    // that are null for an unknown id, which is why the valve and riser are checked with QVERIFY
    // before being dereferenced.
    void readsTheDesignedExercise()
    {
        const ExerciseDescription d = readExerciseFile(QStringLiteral(AOS_DATA_DIR "/exercises/na-cation.json"));
        QCOMPARE(d.title, u"Фильтрование, вывод на регенерацию и взрыхление"_s);
        QCOMPARE(d.modes.size(), 3);
        QCOMPARE(d.modes[2].stages.size(), 4);
        const Valve *na2 = d.valve(u"Na2");
        QVERIFY(na2);
        QCOMPARE(na2->kind, ValveKind::Throttle);
        QCOMPARE(na2->limit, 180);
        QCOMPARE(na2->closing.size(), 4);
        QCOMPARE(na2->closing[2].texts.size(), 2);
        const Element *riser = d.element(u"line_U7");
        QVERIFY(riser);
        QCOMPARE(riser->rect, QRect(540, 62, 5, 340));
        QCOMPARE(riser->orientation, Orientation::Vertical);
        QCOMPARE(d.element(u"Na4")->rect, QRect(434, 288, 12, 12)); // a valve's own size
        QCOMPARE(d.path(u"outlet")->runs.last().bottomInset, 2);
    }

    // Each fault is made in a good file by one replacement.
    void refusesMalformedFilesNamingLineAndField_data()
    {
        // Each row gives the text to find in the fixture, what replaces it (a null string deletes
        // it), the line the error must name, and the field path.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("field"); // empty: a JSON syntax error

        QTest::newRow("bad JSON") << u"\"size\": [300, 200],"_s << u"\"size\": [300, 200,,"_s << 3 << QString();
        QTest::newRow("unclosed string") << u"\"Этап 2\","_s << u"\"Этап 2,"_s << 29 << QString();
        QTest::newRow("missing title") << u"\"title\": \"Два крана\","_s << QString() << 1 << u"title"_s;
        QTest::newRow("wrong type") << u"\"rect\": [10, 100, 40, 5]"_s << u"\"rect\": \"10,100\""_s << 7
                                    << u"elements[0].rect"_s;
        // Only the width changes, so the rectangle keeps its type and length and the row tests the
        // zero-size rule alone.
        QTest::newRow("zero width") << u"[62, 100, 30, 5]"_s << u"[62, 100, 0, 5]"_s << 9 << u"elements[2].rect"_s;
        // Both 2.5 and 1e300 are valid JSON numbers, but neither is an integer an int can hold;
        // the row expects the step field itself to be refused.
        QTest::newRow("fractional number") << u"\"step\": 5"_s << u"\"step\": 2.5"_s << 16 << u"valves[1].step"_s;
        QTest::newRow("number beyond any integer")
            << u"\"step\": 5"_s << u"\"step\": 1e300"_s << 16 << u"valves[1].step"_s;
        QTest::newRow("unknown element type")
            << u"\"type\": \"readout\""_s << u"\"type\": \"gauge\""_s << 11 << u"elements[4].type"_s;
        // Renaming the outlet element to inlet makes two elements of one id; the error names the
        // later one, elements[2], at its own line.
        QTest::newRow("duplicate element") << u"\"id\": \"outlet\", \"orientation\""_s
                                           << u"\"id\": \"inlet\", \"orientation\""_s << 9 << u"elements[2].id"_s;
        QTest::newRow("valve not on the diagram")
            << u"{\"id\": \"V1\", \"kind\""_s << u"{\"id\": \"V7\", \"kind\""_s << 15 << u"valves[0].id"_s;
        QTest::newRow("limit beyond the range")
            << u"\"limit\": 15"_s << u"\"limit\": 25"_s << 16 << u"valves[1].limit"_s;
        QTest::newRow("text for an unknown read-out")
            << u"\"onOpen\": {\"F\": \"1\"}"_s << u"\"onOpen\": {\"G\": \"1\"}"_s << 15 << u"valves[0].onOpen.G"_s;
        QTest::newRow("button for an unknown valve")
            << u"\"control\": \"V2\""_s << u"\"control\": \"V3\""_s << 12 << u"elements[5].control"_s;
        QTest::newRow("path through an unknown pipe")
            << u"{\"pipe\": \"outlet\""_s << u"{\"pipe\": \"drain\""_s << 20 << u"paths[0].runs[1].pipe"_s;
        QTest::newRow("unknown valve in a stage")
            << u"{\"valve\": \"V1\", \"open\": true}"_s << u"{\"valve\": \"V9\", \"open\": true}"_s << 26
            << u"modes[0].stages[0].passWhen[0].valve"_s;
        // Replaces an open/closed condition on V1 with a flow range. The row expects the valve
        // field of that condition to be refused, because the flow test does not fit V1.
        QTest::newRow("flow of an on/off valve")
            << u"{\"valve\": \"V1\", \"open\": true}"_s << u"{\"valve\": \"V1\", \"flow\": [1, 2]}"_s << 26
            << u"modes[0].stages[0].passWhen[0].valve"_s;
        QTest::newRow("unknown last step") << u"[\"openedPastLimit\"]"_s << u"[\"wide\"]"_s << 31
                                           << u"modes[0].stages[1].failures[0].when[0].lastStep[0]"_s;
        QTest::newRow("unknown path painted") << u"\"paint\": [\"main\"]"_s << u"\"paint\": [\"side\"]"_s << 28
                                              << u"modes[0].stages[0].onPass.paint[0]"_s;
        QTest::newRow("stage without its condition") << u"\"passWhen\": [{\"valve\": \"V2\", \"flow\": [10, 15]}],"_s
                                                     << QString() << 29 << u"modes[0].stages[1].passWhen"_s;
        // Appends a second mode object with id work after the first mode's done block, so
        // modes[1].id repeats an existing id.
        QTest::newRow("two modes of one id")
            << u"\"done\": {\"stage\": \"Готово\"}}"_s
            << u"\"done\": {\"stage\": \"Готово\"}}, {\"id\": \"work\", \"menu\": \"Ещё\"}"_s << 33 << u"modes[1].id"_s;
        QTest::newRow("no modes") << u"\"modes\": ["_s << u"\"modez\": ["_s << 1 << u"modes"_s;
    }

    // Builds the faulty text from the fixture in memory and feeds it to readExercise under the
    // name bad.json, so no file is written.
    void refusesMalformedFilesNamingLineAndField()
    {
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(int, line);
        QFETCH(QString, field);
        const QString good = QString::fromUtf8(fixtureText());
        QVERIFY(good.contains(search));
        // QString::replace changes every occurrence of search, so a search text that occurs twice
        // changes both places. The copy leaves good as it was.
        const QByteArray bad = QString(good).replace(search, replacement).toUtf8();
        try {
            readExercise(bad, u"bad.json"_s);
            // Reaching this line means the damaged text was accepted, which fails the row.
            QFAIL("read without complaint");
        } catch (const aos::AppError &error) {
            const QString text = error.text();
            // The message must begin with the name passed to readExercise and the line. For
            // example, the "wrong type" row must begin "Файл упражнения bad.json, строка 7".
            QVERIFY2(text.startsWith(u"Файл упражнения bad.json, строка %1"_s.arg(line)), qPrintable(text));
            if (field.isEmpty())
                QVERIFY2(text.contains(u"ошибка JSON"_s), qPrintable(text));
            else
                QVERIFY2(text.contains(u"поле «%1»"_s.arg(field)), qPrintable(text));
        }
    }

    // A path that cannot be opened must also raise AppError, not return an empty description.
    void refusesAMissingFile()
    {
        QVERIFY_THROWS_EXCEPTION(aos::AppError, readExerciseFile(u"/nonexistent/exercise.json"_s));
    }

    // What the designed exercise does not use: a limit below the range, a flow range passing
    // a stage, closing texts, failures on the message line.
    void engineRunsStagesOverLimitsAndRanges()
    {
        // Plays the "work" mode of the fixture. Going by the data rows above, V2 opens in steps of
        // 5, has a limit of 15, and stage 2 passes for a flow of 10 to 15.
        const ExerciseDescription d = readExercise(fixtureText(), u"two-valves.json"_s);
        RecordingDisplay display;
        ExerciseEngine engine(d, display);
        // Before chooseMode is called, the mode read-out already holds its "not chosen" text.
        QCOMPARE(engine.text(u"mode"_s), u"Режим не выбран"_s);

        engine.chooseMode(u"work"_s);
        // With V1 still closed, check fails stage 1: it puts the failure text on the message line
        // and paints nothing.
        engine.check();
        QCOMPARE(engine.text(u"message"_s), u"V1 закрыт"_s);
        QVERIFY(display.painted.isEmpty());

        // Opening V1 writes its onOpen text "1" into read-out F at once, before any check.
        engine.open(u"V1"_s);
        QCOMPARE(engine.text(u"F"_s), u"1"_s);
        engine.check();
        // Passing stage 1 paints the inlet and outlet pipes blue, moves on to Этап 2 and clears
        // the message line.
        QCOMPARE(display.painted, QStringList({u"inlet #0000ff"_s, u"outlet #0000ff"_s}));
        QCOMPARE(engine.text(u"stage"_s), u"Этап 2"_s);
        QCOMPARE(engine.text(u"message"_s), QString());

        // Starting from 0, four opens of 5 give a flow of 20, past the limit of 15. The last step
        // is therefore OpenedPastLimit, the flow is outside the range 10 to 15, and check shows
        // the failure text.
        for (int i = 0; i < 4; ++i)
            engine.open(u"V2"_s);
        QCOMPARE(engine.flow(u"V2"_s), 20);
        QCOMPARE(engine.lastStep(u"V2"_s), LastStep::OpenedPastLimit);
        engine.check();
        QCOMPARE(engine.text(u"message"_s), u"V2 открыт слишком"_s);

        // One close brings V2 back to 15, inside the range, and is recorded as ClosedPartly. The
        // next check then reaches the done stage, index 2.
        engine.close(u"V2"_s);
        QCOMPARE(engine.lastStep(u"V2"_s), LastStep::ClosedPartly);
        engine.check();
        QCOMPARE(engine.text(u"stage"_s), u"Готово"_s);
        QCOMPARE(engine.stage(), 2);

        // reset clears the stage, the mode and the read-outs but leaves V1 open, and repaints both
        // pipes grey. painted.mid(2) skips the two blue entries recorded earlier.
        engine.reset();
        QCOMPARE(engine.stage(), 0);
        QVERIFY(!engine.mode());
        QCOMPARE(engine.text(u"F"_s), QString());
        QVERIFY(engine.isOpen(u"V1"_s));
        QCOMPARE(display.painted.mid(2), QStringList({u"inlet #808080"_s, u"outlet #808080"_s}));
    }

    // The checker's own findings, each made in the good fixture by one replacement.
    void checkerFindsOverlapsAndStagesNoMovesPass_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("replacement");
        // Findings are matched in order and by prefix, so a message may go on past the fragment
        // given here.
        QTest::addColumn<QStringList>("findings"); // "line: text fragment"

        // With a null search the fixture is written unchanged and must give no finding.
        QTest::newRow("clean") << QString() << QString() << QStringList();
        QTest::newRow("read-out over a valve")
            << u"\"id\": \"F\", \"at\": [10, 20]"_s << u"\"id\": \"F\", \"at\": [45, 90]"_s
            << QStringList({u"11: элемент «F» перекрывает элемент «inlet» (строка 7)"_s,
                            u"11: элемент «F» перекрывает элемент «V1» (строка 8)"_s,
                            u"11: элемент «F» перекрывает элемент «outlet» (строка 9)"_s});
        // With steps of 5 from 0 the flow can only be 0, 5, 10, 15 or 20. None of these lies in 16
        // to 19, so no sequence of moves passes Этап 2.
        QTest::newRow("flow between the steps") << u"\"flow\": [10, 15]"_s << u"\"flow\": [16, 19]"_s
                                                << QStringList({u"29: режим «Работа»: этап «Этап 2» не пройти"_s});
        QTest::newRow("first stage contradicts itself")
            << u"[{\"valve\": \"V1\", \"open\": true}]"_s
            << u"[{\"valve\": \"V1\", \"open\": true}, {\"valve\": \"V1\", \"open\": false}]"_s
            << QStringList({u"25: режим «Работа»: этап «Этап 1» не пройти"_s});
        // Adds a condition on read-out F to stage 2; the row expects the checker to find nothing.
        QTest::newRow("a read-out that only a valve writes")
            << u"\"flow\": [10, 15]}]"_s << u"\"flow\": [10, 15]}, {\"readout\": \"F\", \"text\": \"15\"}]"_s
            << QStringList();
    }

    void checkerFindsOverlapsAndStagesNoMovesPass()
    {
        QFETCH(QString, search);
        QFETCH(QString, replacement);
        QFETCH(QStringList, findings);
        const QString good = QString::fromUtf8(fixtureText());
        // An empty search marks the clean row, which is written unchanged below and not run
        // through replace.
        QVERIFY(search.isEmpty() || good.contains(search));
        // checkExerciseFile takes a path, so the variant is written into a temporary folder that
        // is removed when the folder goes out of scope.
        QTemporaryDir folder;
        const QString path = folder.filePath(u"exercise.json"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((search.isEmpty() ? good : QString(good).replace(search, replacement)).toUtf8());
        file.close();

        QStringList found;
        for (const aos::bankcheck::Finding &finding : checkExerciseFile(path)) {
            // Each finding must carry the path exactly as it was passed in.
            QCOMPARE(finding.fileName, path);
            found.append(QString::number(finding.line) + u": "_s + finding.message);
        }
        // The counts are compared first, so a missing or extra finding fails here and not through
        // an index past the end below.
        QCOMPARE(found.size(), findings.size());
        for (int i = 0; i < found.size(); ++i)
            QVERIFY2(found[i].startsWith(findings[i]), qPrintable(found[i]));
    }

    // aos-check hands *.json to the exercise checks: a malformed file is one finding with its
    // line and field, and the exit code says so.
    void checkCommandChecksExerciseFiles()
    {
        QTemporaryDir folder;
        const QString bad = folder.filePath(u"bad.json"_s);
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QString::fromUtf8(fixtureText()).replace(u"\"open\": true"_s, u"\"open\": 1"_s).toUtf8());
        file.close();

        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The good fixture alone gives exit code 0, and adding the bad file gives 1. Both runs
        // write to the same streams, so out ends with the second run's summary.
        QCOMPARE(aos::runCheckCommand({fixture}, outStream, errStream, checkExerciseFile), 0);
        QCOMPARE(aos::runCheckCommand({fixture, bad}, outStream, errStream, checkExerciseFile), 1);
        // Moves any buffered text into out before it is searched.
        outStream.flush();
        QVERIFY2(out.contains(bad + u":26: поле «modes[0].stages[0].passWhen[0].open»: ожидается true или false"_s),
                 qPrintable(out));
        QVERIFY(out.endsWith(u"Проверено файлов: 2, замечаний: 1\n"_s));
    }
};

AOS_TEST_MAIN(TestExerciseFile)
#include "tst_exercisefile.moc"
