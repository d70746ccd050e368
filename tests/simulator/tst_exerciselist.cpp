// The list of schema exercises and the exercises from files it opens, played through their
// windows as a trainee and as an instructor's test, each attempt landing in the archive.
#include "app/windowset.h"
#include "archive/archivelocation.h"
#include "archive/examstore.h"
#include "platform/apperror.h"
#include "simulator/attemptarchiving.h"
#include "simulator/describedexercisewindow.h"
#include "simulator/exercisealertwindow.h"
#include "simulator/exerciselistwindow.h"
#include "simulator/filterexercisewindow.h"
#include "simulator/paintingpace.h"
#include "support/bankfixture.h"
#include "support/pdftext.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace aos;
using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;
using aos::windows::create;

namespace {

// The same window classes as the designed-window tests; the designed exercise in the list opens
// through the FilterExerciseWindow entry.
constexpr aos::windows::WindowClass kExerciseWindows[] = {{"Tform25", create<FilterExerciseWindow>},
                                                          {"TForm15", create<ExerciseAlertWindow>}};

// Name typed into the trainee dialogs and expected back in every archived attempt.
const QString kTrainee = QStringLiteral("Сидоров Семён Ильич");

// Answers the input dialogs that open next, one after the other, with `answers` (a null
// string withdraws a dialog); counts them in `asked`.
void answerDialogs(QStringList answers, int *asked = nullptr, QPointer<QInputDialog> answered = {})
{
    if (answers.isEmpty())
        return;
    // Polls every 10 ms, re-arming itself while no new modal QInputDialog is active. `answered`
    // holds the dialog answered last, as a QPointer, so a dialog that is still closing is not
    // answered twice. The call for the next answer is scheduled before this dialog is accepted.
    // With {"7", name}, the code dialog gets "7" and the name goes to the next different dialog.
    QTimer::singleShot(10, [answers, asked, answered]() mutable {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == answered) { // not open yet, or the one answered still closing
            answerDialogs(answers, asked, answered);
            return;
        }
        if (asked)
            ++*asked;
        const QString text = answers.takeFirst();
        answerDialogs(answers, asked, dialog);
        // A null QString, as QString() gives, rejects the dialog instead of entering text.
        if (text.isNull()) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(text);
        dialog->accept();
    });
}

// Presses the window's buttons: "N1" a mode, "+H1"/"-H1" a step button of that valve (as
// many times as "*N" says), "check" КОНТРОЛЬ.
void play(DescribedExerciseWindow *window, const QStringList &operations)
{
    // Looks up the Button element of the description with that control and action, and returns the
    // step button keyed by its id, or null when the description has none.
    const auto buttonOf = [window](const QString &valve, exercise::StepAction action) -> QToolButton * {
        for (const exercise::Element &element : window->engine().description().elements) {
            if (element.kind == exercise::ElementKind::Button && element.control == valve && element.action == action)
                return window->stepButtons.value(element.id);
        }
        return nullptr;
    };
    for (const QString &operation : operations) {
        if (operation == u"check") {
            window->checkButton->click();
        } else if (operation.startsWith(u'N')) {
            // A mode operation is the object name of a QAction child of the window.
            window->findChild<QAction *>(operation)->trigger();
        } else {
            // "+H2 *12" becomes mid(1) "H2 *12", which splits into ["H2", "12"] and gives twelve
            // clicks of H2's open button; "-A1" gives ["A1"] and one click of its close button.
            const QStringList parts = operation.mid(1).split(QStringLiteral(" *"));
            QToolButton *button = buttonOf(parts[0], operation.startsWith(u'+') ? exercise::StepAction::Open
                                                                                : exercise::StepAction::Close);
            // On failure QVERIFY2 records it and returns from play, leaving the remaining
            // operations unplayed.
            QVERIFY2(button, qPrintable(operation));
            for (int k = 0; k < (parts.size() > 1 ? parts[1].toInt() : 1); ++k)
                button->click();
        }
    }
}

// Returns the first row whose text starts with the prefix, or -1 when none does.
int rowOf(const QListWidget *list, const QString &startOfTitle)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(startOfTitle))
            return row;
    }
    return -1;
}

} // namespace

class TestExerciseList : public QObject
{
    Q_OBJECT

private:
    // Created first in init and reset last in cleanup, so windows and the archive are done with
    // their files before the directory goes.
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<RecordingInteraction> m_user;
    std::unique_ptr<windows::WindowSet> m_windows;
    std::unique_ptr<ExerciseListWindow> m_list;

    // The order of the listed attempts matters below: the test reads the store's order as newest
    // first.
    QList<archive::AttemptSummary> archived() const
    {
        return archive::ExamStore(archive::archiveLocation()).listAttempts({}, 0, 100);
    }

private Q_SLOTS:
    void init()
    {
        sim::setPaintingPace(sim::PaintingPace::Instant);
        m_directory = std::make_unique<WorkingDirectory>();
        m_user = std::make_unique<RecordingInteraction>();
        // Copies three exercise files from the data folder into the working directory's exercises
        // folder, where the list window finds them.
        for (const char *file : {"na-cation.json", "h-cation.json", "anion.json"}) {
            QFile source(QStringLiteral(AOS_DATA_DIR "/exercises/") + QLatin1StringView(file));
            QVERIFY(source.open(QIODevice::ReadOnly));
            m_directory->write(u"exercises/" + QLatin1StringView(file), source.readAll());
        }
        // A file someone spoilt by hand: a valve that the diagram lacks.
        m_directory->write("exercises/broken.json", R"({"title": "Испорченное", "elements": [],
            "valves": [{"id": "X1", "kind": "onoff"}], "modes": []})");
        m_windows = std::make_unique<windows::WindowSet>(kExerciseWindows);
        m_list = std::make_unique<ExerciseListWindow>();
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    }

    void cleanup()
    {
        // Kept as QPointers so that a window destroyed while another one is deleted reads as null
        // and is not deleted a second time.
        QList<QPointer<DescribedExerciseWindow>> opened;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *described = qobject_cast<DescribedExerciseWindow *>(window))
                opened << described;
        }
        qDeleteAll(opened);
        // Windows go before the window set, the recorded interaction and the directory they use.
        m_list.reset();
        m_windows.reset();
        m_user.reset();
        m_directory.reset();
    }

    void listsTheDesignedExerciseFirstThenTheFiles()
    {
        QListWidget *list = m_list->exerciseList;
        // Four rows result: the designed exercise, the anion file, the broken file and the
        // h-cation file. na-cation.json in the folder does not add a second row.
        QCOMPARE(list->count(), 4); // the designed one once, though it is a file too
        QVERIFY(list->item(0)->text().startsWith("Натрий-катионитовый фильтр"));
        QVERIFY(list->item(1)->text().startsWith("Анионитовый фильтр"));
        QVERIFY(list->item(2)->text().startsWith("broken.json — файл упражнения повреждён"));
        // The tooltip of the damaged row names the valve X1, which the file has but its diagram
        // lacks.
        QVERIFY2(list->item(2)->toolTip().contains("X1"), qPrintable(list->item(2)->toolTip()));
        QVERIFY(list->item(3)->text().startsWith("Н-катионитовый фильтр"));
        QCOMPARE(list->currentRow(), 0);
        test::saveScreenshot(m_list.get(), "exerciselist");

        // The designed one opens its own window, and asks no name.
        QTest::keyClick(list, Qt::Key_Return);
        // Return on row 0 opens the designed window itself, and answerDialogs is never armed for
        // it.
        QVERIFY(windows::instance<FilterExerciseWindow>()->isVisible());
        // A spoilt file says what is wrong with it.
        const QString failure = test::failureOf([this] { m_list->openExercise(2); });
        QVERIFY2(failure.contains("broken.json"), qPrintable(failure));
    }

    void asksTheTraineeOnceAndArchivesEveryAttempt()
    {
        // Withdrawn: nothing opens, and the name is asked again next time.
        answerDialogs({QString()});
        // Rejecting the name dialog makes openExercise return null.
        QVERIFY(!m_list->openExercise(rowOf(m_list->exerciseList, "Н-катионитовый")));
        int asked = 0;
        // `asked` counts the name dialogs answered; it is still 1 after the anion window opens,
        // because an accepted name is asked once per run.
        answerDialogs({kTrainee}, &asked);
        DescribedExerciseWindow *hCation = m_list->openExercise(rowOf(m_list->exerciseList, "Н-катионитовый"));
        QVERIFY(hCation && QTest::qWaitForWindowExposed(hCation));
        test::saveScreenshot(hCation, "h-cation-start");
        // Plays the filtering mode: check, open H1, check, open H2 twelve steps, check.
        play(hCation, {"N1", "check", "+H1", "check", "+H2 *12", "check"});
        QCOMPARE(hCation->stageLabel->text(), "Режим фильтрации");
        test::saveScreenshot(hCation, "h-cation-filtering");
        // Closes H1 and H2, then opens H6 and H4, which brings the window to the loosening stage.
        play(hCation, {"N3", "-H1", "-H2 *12", "+H6", "+H4 *8", "check"});
        QCOMPARE(hCation->stageLabel->text(), "Взрыхление");
        test::saveScreenshot(hCation, "h-cation-loosening");
        hCation->close();

        DescribedExerciseWindow *anion = m_list->openExercise(rowOf(m_list->exerciseList, "Анионитовый"));
        QVERIFY(anion && QTest::qWaitForWindowExposed(anion));
        QCOMPARE(asked, 1); // once a run
        test::saveScreenshot(anion, "anion-start");
        play(anion, {"N2", "+A4", "+A3 *4", "check"});
        QCOMPARE(anion->stageLabel->text(), "Пропуск щёлочи");
        test::saveScreenshot(anion, "anion-regeneration");
        play(anion, {"N3", "-A3 *4", "+A1", "check", "-A4", "+A2 *12", "check"});
        QCOMPARE(anion->stageLabel->text(), "Фильтр в работе");
        test::saveScreenshot(anion, "anion-washing");
        anion->close();
        QVERIFY(m_user->errors.isEmpty());

        const QList<archive::AttemptSummary> attempts = archived();
        // Each mode chosen while playing gives its own attempt. Here that is two for h-cation (N1,
        // N3) and two for anion (N2, N3), each archived without a grade.
        QCOMPARE(attempts.size(), 4);
        QStringList modes;
        for (const archive::AttemptSummary &attempt : attempts) {
            QCOMPARE(attempt.trainee, kTrainee);
            QVERIFY(!attempt.graded && attempt.grade.isEmpty());
            QVERIFY(attempt.completed());
            // Prepending reverses the store's newest-first order, giving the order in which the
            // attempts were played.
            modes.prepend(attempt.exercise + u' ' + attempt.mode);
        }
        QCOMPARE(modes, (QStringList{"h-cation.json Фильтрование", "h-cation.json Взрыхление",
                                     "anion.json Регенерация едким натром", "anion.json Отмывка"}));
        // attempts.last() is therefore the oldest attempt, the h-cation filtering one.
        const archive::AttemptRecord filtering = *archive::ExamStore(archive::archiveLocation())
                                                      .readAttempt(attempts.last().id);
        // Two errors in four checks. The first press fails on H1. The second passes the H1 stage
        // and goes on to fail on the flow. The third passes, so checks 0 and 2 carry one error
        // each.
        QCOMPARE(filtering.summary.errors, 2);
        QCOMPARE(filtering.checks.size(), 4); // a check goes on through every stage that passes
        QCOMPARE(filtering.checks[0].errors, QStringList{"Н 1 НЕ открыт"});
        QCOMPARE(filtering.checks[1].stageTitle, "Открыть Н 1");
        QVERIFY(filtering.checks[1].passed);
        QCOMPARE(filtering.checks[2].errors, QStringList{"Расход не установлен"});
    }

    void tellsWhenTheArchiveCannotKeepAnAttempt()
    {
        // Where the archive's file should be, a folder: nothing can be written there.
        QVERIFY(QDir().mkdir(archive::kSqliteFile));
        answerDialogs({kTrainee});
        DescribedExerciseWindow *window = m_list->openExercise(rowOf(m_list->exerciseList, "Анионитовый"));
        QVERIFY(window);
        play(window, {"N1", "+A1", "check"});
        // Nothing is reported while the window is open; the one error comes when close ends the
        // attempt.
        QVERIFY(m_user->errors.isEmpty()); // nothing to write before the attempt ends
        window->close();
        QCOMPARE(m_user->errors.size(), 1);
        QVERIFY2(m_user->errors[0].startsWith("Упражнение «Анионитовый фильтр")
                     && m_user->errors[0].contains("Фильтрование") && m_user->errors[0].contains("не записано в архив"),
                 qPrintable(m_user->errors[0]));
    }

    void runsATestBehindTheAccessCode()
    {
        const int anion = rowOf(m_list->exerciseList, "Анионитовый");
        m_list->exerciseList->setCurrentRow(anion);
        // A wrong access code gives the retry message and opens no window.
        answerDialogs({"не тот"});
        m_list->testButton->click();
        QCOMPARE(m_user->messages, QStringList{"Неверно! Пробуйте еще!!!"});
        // No DescribedExerciseWindow owned by the list window is among the top-level widgets.
        QVERIFY(!QApplication::topLevelWidgets().contains(m_list->findChild<DescribedExerciseWindow *>()));

        // The first answer goes to the access-code dialog and the second to the dialog asking
        // whose test it is.
        answerDialogs({"7", kTrainee}); // the code where none is set, then whose test it is
        m_list->testCurrent();
        DescribedExerciseWindow *window = nullptr;
        // Takes the last DescribedExerciseWindow found among the top-level widgets.
        for (QWidget *shown : QApplication::topLevelWidgets()) {
            if (auto *described = qobject_cast<DescribedExerciseWindow *>(shown))
                window = described;
        }
        QVERIFY(window);
        QVERIFY(window->windowTitle().endsWith(u"проверка: " + kTrainee));
        // Cleared so that the grade message is the only one recorded after playing.
        m_user->clear();
        // The first check fails because A1 is open; after closing it and opening A4 and A3 by four
        // steps, the second check passes the last stage.
        play(window, {"N2", "+A1", "check", "-A1", "+A4", "+A3 *4", "check"});
        QCOMPARE(window->stageLabel->text(), "Пропуск щёлочи");

        // Graded as soon as the last stage passes, with its protocol saved.
        const QList<archive::AttemptSummary> attempts = archived();
        // A test attempt is archived and graded as soon as its last stage passes, without closing
        // the window.
        QCOMPARE(attempts.size(), 1);
        QVERIFY(attempts[0].graded);
        QCOMPARE(attempts[0].grade, "хорошо");
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY2(m_user->messages[0].contains("Оценка: хорошо"), qPrintable(m_user->messages[0]));
        // The protocol file is made by the window's AttemptArchiving child.
        const QString protocol = window->findChild<AttemptArchiving *>()->lastProtocolFile();
        QVERIFY2(protocol.contains("/Протоколы/Протокол У-"), qPrintable(protocol));
        QFile file(protocol);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Text extracted from the PDF bytes, so each expected phrase can be searched as a
        // substring.
        const QString text = test::pdfText(file.readAll());
        for (const char *part : {"проверки навыков на схеме", "Сидоров Семён Ильич", "Регенерация едким натром",
                                 "А 1 НЕ закрыт", "Оценка: хорошо", "Председатель комиссии"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        // Closing afterwards writes it no second time.
        window->close();
        // Closing a graded test leaves the archive at one attempt.
        QCOMPARE(archived().size(), 1);
    }
};

AOS_TEST_MAIN(TestExerciseList)
#include "tst_exerciselist.moc"
