// The H-cation and anion filter exercises of data/exercises/ played to the end of every mode
// through the exercise engine, with the attempt the archive would get of each run.
#include "exercise/exerciseengine.h"
#include "exercise/exercisereader.h"
#include "simulator/attemptrecorder.h"
#include "support/testmain.h"

#include <QTest>

using aos::AttemptRecorder;
using aos::exercise::ExerciseDescription;
using aos::exercise::ExerciseEngine;
using aos::exercise::StepAction;

namespace {

// Display that paints nothing and only collects alert texts, so the engine runs without any
// widgets and the tests can count alerts.
class InstantDisplay final : public ExerciseEngine::Display
{
public:
    // Painting is ignored here; which paths are painted is read from engine.isPainted instead.
    void paintPipe(const aos::exercise::PathRun &, const QColor &, quint16) override {}
    void showAlert(const QString &message) override { alerts << message; }
    QStringList alerts;
};

} // namespace

class TestIonExchangeExercises : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsEveryModeToTheEnd_data();
    void playsEveryModeToTheEnd();
    void warnsWhenTheFilterIsExhausted_data();
    void warnsWhenTheFilterIsExhausted();
};

void TestIonExchangeExercises::playsEveryModeToTheEnd_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("mode");
    // "open V", "close V", "open V *N" (N steps of a throttle), "check".
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("stageLine");
    QTest::addColumn<QStringList>("painted");
    QTest::addColumn<QStringList>("errors");
    // errors holds every failed check's messages in check order, and passedFirstTime is the number
    // the attempt summary must report, such as 0 for the stepwise H-cation filtering row.
    QTest::addColumn<int>("passedFirstTime");

    QTest::newRow("H-cation, filtering, a step at a time")
        << "h-cation.json"
        << "filtering" << QStringList{"check", "open H1", "check", "open H2 *10", "check"} << "Режим фильтрации"
        << QStringList{"inlet", "outlet"} << QStringList{"Н 1 НЕ открыт", "Расход не установлен"} << 0;
    QTest::newRow("H-cation, regeneration, too much acid at first")
        << "h-cation.json"
        << "regeneration" << QStringList{"check", "open H5",     "open H3 *10", "check", "close H3 *4",
                                         "check", "close H3 *6", "open H1",     "check"}
        << "Регенерация окончена" << QStringList{"acid", "drain", "inlet"}
        << QStringList{"Н 5 НЕ открыт", "Расход кислоты велик", "Н 3 НЕ закрыт"} << 1;
    QTest::newRow("H-cation, loosening, all at once") << "h-cation.json"
                                                      << "loosening" << QStringList{"open H6", "open H4 *8", "check"}
                                                      << "Взрыхление" << QStringList{"loosening"} << QStringList{} << 3;
    QTest::newRow("H-cation, loosening, too strong a flow")
        << "h-cation.json"
        << "loosening" << QStringList{"open H6", "open H4 *12", "check", "close H4 *4", "check"} << "Взрыхление"
        << QStringList{"loosening"} << QStringList{"Расход велик: вынос катионита!"} << 2;
    QTest::newRow("anion, filtering") << "anion.json"
                                      << "filtering" << QStringList{"open A1", "open A2 *12", "check"}
                                      << "Режим фильтрации" << QStringList{"inlet", "outlet"} << QStringList{} << 2;
    QTest::newRow("anion, regeneration with caustic soda")
        << "anion.json"
        << "regeneration" << QStringList{"open A1", "check", "close A1", "open A4", "open A3 *4", "check"}
        << "Пропуск щёлочи" << QStringList{"caustic", "drain"} << QStringList{"А 1 НЕ закрыт"} << 2;
    QTest::newRow("anion, washing") << "anion.json"
                                    << "washing" << QStringList{"open A1",  "check",       "open A4", "check",
                                                                "close A4", "open A2 *10", "check"}
                                    << "Фильтр в работе" << QStringList{"inlet", "drain", "outlet"}
                                    << QStringList{"А 4 НЕ открыт", "А 4 НЕ закрыт"} << 1;
}

void TestIonExchangeExercises::playsEveryModeToTheEnd()
{
    QFETCH(QString, file);
    QFETCH(QString, mode);
    QFETCH(QStringList, operations);
    QFETCH(QString, stageLine);
    QFETCH(QStringList, painted);
    QFETCH(QStringList, errors);
    QFETCH(int, passedFirstTime);

    // AOS_DATA_DIR is joined to the file name at compile time, so the exercises are read from the
    // source tree's data directory.
    const ExerciseDescription description = aos::exercise::readExerciseFile(QStringLiteral(AOS_DATA_DIR "/exercises/")
                                                                            + file);
    InstantDisplay display;
    ExerciseEngine engine(description, display);
    AttemptRecorder recorder(engine, file, QStringLiteral("Петров Пётр"), true);
    engine.chooseMode(mode);
    // Choosing the mode through the engine alone is expected not to mark a mode as chosen in the
    // recorder.
    QVERIFY(!recorder.modeChosen());
    for (const QString &operation : std::as_const(operations)) {
        const QStringList words = operation.split(u' ');
        if (words[0] == u"check") {
            // The recorder is told before each check; the check's outcome is then read back as the
            // last entry of the current attempt's checks.
            recorder.beforeCheck();
            engine.check();
            const aos::archive::AttemptCheck &last = recorder.current()->checks.constLast();
            // What the attempt keeps is what the trainee was shown.
            if (!last.passed)
                QCOMPARE(engine.text(QStringLiteral("message")), last.errors.constFirst());
            continue;
        }
        // "*10" loses its star through mid(1) and gives 10 steps; an operation of two words gives
        // one step.
        const int times = words.size() > 2 ? words[2].mid(1).toInt() : 1;
        for (int k = 0; k < times; ++k)
            engine.step(words[1], words[0] == u"open" ? StepAction::Open : StepAction::Close);
    }
    QCOMPARE(engine.text(QStringLiteral("stage")), stageLine);
    for (const aos::exercise::FlowPath &path : description.paths)
        QCOMPARE(engine.isPainted(path.id), painted.contains(path.id));
    // Any whole run may raise at most one alert; on failure the alerts are printed one per line.
    QVERIFY2(display.alerts.size() <= 1, qPrintable(display.alerts.join(u'\n')));

    // finish returns the attempt only the first time; the second call, checked at the end, yields
    // none.
    const std::optional<aos::archive::AttemptRecord> attempt = recorder.finish();
    QVERIFY(attempt);
    QVERIFY(attempt->summary.completed());
    QCOMPARE(attempt->summary.exercise, file);
    QCOMPARE(attempt->summary.exerciseTitle, description.title);
    QCOMPARE(attempt->summary.passedFirstTime, passedFirstTime);
    QStringList found;
    for (const aos::archive::AttemptCheck &check : attempt->checks)
        found << check.errors;
    QCOMPARE(found, errors);
    // The summary's error count equals the number of messages, such as 2 for the anion washing
    // row.
    QCOMPARE(attempt->summary.errors, errors.size());
    // The stored grade must be the one attemptGrade computes from the summary itself.
    QCOMPARE(attempt->summary.grade, aos::archive::attemptGrade(attempt->summary));
    QVERIFY(!recorder.finish()); // ended once
}

void TestIonExchangeExercises::warnsWhenTheFilterIsExhausted_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("gauge");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("alert");
    // steps is the press on which the alert must first appear, for example the third hardness
    // step.
    QTest::newRow("hardness after the H-cation filter") << "h-cation.json"
                                                        << "hardness" << 3 << "Проскок жесткости!";
    QTest::newRow("silica after the anion filter") << "anion.json"
                                                   << "silica" << 11 << "Проскок кремниевой кислоты!";
}

void TestIonExchangeExercises::warnsWhenTheFilterIsExhausted()
{
    QFETCH(QString, file);
    QFETCH(QString, gauge);
    QFETCH(int, steps);
    QFETCH(QString, alert);
    const ExerciseDescription description = aos::exercise::readExerciseFile(QStringLiteral(AOS_DATA_DIR "/exercises/")
                                                                            + file);
    InstantDisplay display;
    ExerciseEngine engine(description, display);
    // With 3 steps, two presses must pass silently, and the third one below must raise exactly one
    // alert.
    for (int k = 0; k < steps - 1; ++k)
        engine.step(gauge, StepAction::Open);
    QVERIFY(display.alerts.isEmpty());
    engine.step(gauge, StepAction::Open);
    QCOMPARE(display.alerts.size(), 1);
    // Only the start of the alert is compared, so it may carry more text after the expected words.
    QVERIFY2(display.alerts[0].startsWith(alert), qPrintable(display.alerts[0]));
}

AOS_TEST_MAIN(TestIonExchangeExercises)
#include "tst_ionexchangeexercises.moc"
