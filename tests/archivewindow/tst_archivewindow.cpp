/*
 * Drives the archive window against a real exam store built in a fresh working directory for each
 * test. Helpers write generated exams and exercise attempts through ExamStore and archiveAttempt,
 * then each test opens an ArchiveWindow and reads its models, labels and tables, or the
 * ProtocolPreview it spawns. The exam list model loads in pages, so tests that need every row call
 * fetchMore until canFetchMore is false before reading cells. Messages and errors the windows
 * would show go to a RecordingInteraction, and written files land in the working directory, where
 * relative paths such as protocol.pdf resolve.
 */
#include "archive/attemptarchiving.h"
#include "archive/examstore.h"
#include "archive/protocol.h"
#include "archivewindow/archivewindow.h"
#include "archivewindow/attemptlistmodel.h"
#include "archivewindow/examlistmodel.h"
#include "archivewindow/protocolpreview.h"
#include "control/resultswindow.h"
#include "support/bankfixture.h"
#include "support/pdftext.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"
#include "widgets/formkit.h"

#include "sampleexam.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

using namespace aos;
using namespace aos::archive;
using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

namespace {

// Indexed by n mod 5 in archiveExams, so name 1 takes exams 1, 6, 11 and so on. The list holds a Ё
// both as a first letter and inside a word, which the sorting and case-insensitive search tests
// below depend on.
const QString kNames[] = {QStringLiteral("Иванов Иван Иванович"), QStringLiteral("Ёлкина Анна Петровна"),
                          QStringLiteral("Абрамов Пётр Сергеевич"), QStringLiteral("Петрова Мария Олеговна"),
                          QStringLiteral("Сидоренко Олег Павлович")};

// Exam n: examinee n mod 5, on day n of 2026 at 9:00, n mod 4 answers of which the first
// wrong; every seventh left unfinished.
void archiveExams(int count)
{
    // Every operation is gathered first and applied in a single call at the end, so the whole
    // archive is written by one apply.
    ExamStore store(archiveLocation());
    QList<ArchiveOperation> operations;
    for (int n = 1; n <= count; ++n) {
        // Version-5 ids from a fixed namespace and the exam number give exam n the same id in
        // every run and no two exams the same id; answer ids are derived the same way from the
        // exam's id.
        const QUuid exam = QUuid::createUuidV5(QUuid(), QByteArray::number(n));
        // Exam 1 falls on 1 January 2026 and exam 450 on 26 March 2027 (449 days later), the
        // newest date the list tests expect.
        const QDate day = QDate(2026, 1, 1).addDays(n - 1);
        ExamHeader header = test::examHeader(kNames[n % 5], QDateTime(day, QTime(9, 0)));
        header.host = QStringLiteral("seat-a");
        header.logDate = day.toString(u"dd.MM.yyyy");
        operations << BeginExam{exam, header};
        // Exam 3 gets three answers and exam 4 none; answer k is stamped k minutes after 9:00 on
        // the exam's day.
        for (int k = 1; k <= n % 4; ++k) {
            ArchivedAnswer answer = test::answerTo(test::numberedRecord(k), k == 1 ? 1 : 2);
            answer.answeredAt = QDateTime(day, QTime(9, k));
            operations << RecordAnswer{exam, QUuid::createUuidV5(exam, QByteArray::number(k)), answer};
        }
        // Exams 7, 14, 21 and so on get no FinishExam and stay unfinished, which the Finished
        // column shows as "нет".
        if (n % 7 != 0)
            operations << FinishExam{exam, QDateTime(day, QTime(9, 30))};
    }
    store.apply(operations);
}

// An attempt at a two-stage exercise by `trainee` on 5 March 2026, its second stage checked twice.
void archiveAttempt(const QString &trainee, bool graded)
{
    const QDateTime start(QDate(2026, 3, 5), QTime(10, 0));
    AttemptRecord attempt;
    attempt.summary.trainee = trainee;
    attempt.summary.exercise = QStringLiteral("anion.json");
    attempt.summary.exerciseTitle = QStringLiteral("Анионитовый фильтр");
    attempt.summary.mode = QStringLiteral("Регенерация едким натром");
    // Chooses the kind the attempt list shows: "проверка" when true, "тренировка" when false; only
    // the graded attempt gets a grade text.
    attempt.summary.graded = graded;
    attempt.summary.startedAt = start;
    attempt.summary.stages = 2;
    // Stage 1 passes at 40 s, stage 2 fails at 90 s with one listed error and passes at 130 s;
    // from these the attempt list shows one error, a duration of 2 мин 10 с and 2 of 2 stages.
    attempt.checks = {
        {1, QStringLiteral("Отключение фильтра"), true, {}, start.addSecs(40)},
        {2, QStringLiteral("Пропуск щёлочи"), false, {QStringLiteral("Не открыт вентиль 4")}, start.addSecs(90)},
        {2, QStringLiteral("Пропуск щёлочи"), true, {}, start.addSecs(130)}};
    archive::archiveAttempt(attempt);
}

// Display text of one column across the rows loaded so far; pages not yet fetched are left out, so
// callers fetch every page first when they need the whole list.
QStringList column(const ExamListModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

// QTest runs each private slot as one test, calling init before and cleanup after each; a slot
// ending in _data supplies the rows for the test of the same name.
class TestArchiveWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fetchesTheListPageByPage();
    void showsTheRuleSetAndEveryColumnWhole();
    void sortsByAnyColumnInTheDatabase_data();
    void sortsByAnyColumnInTheDatabase();
    void searchesByNameAndDays();
    void marksExamsThatDoNotVerify();
    void opensAnExamAsItsProtocolFromTheKeyboard();
    void exportsTheSelectionOrTheWholeList();
    void opensFromTheResultsWindowsMenu();
    void listsAttemptsAtExercisesBesideExams();
    void looksLikeTheDesignedWindows();

private:
    // Fresh working directory for each test; the archive file, the settings file and exported
    // files are created inside it, and relative paths resolve there.
    std::unique_ptr<WorkingDirectory> m_directory;
    // Collects what the windows report to the user, as messages and errors, for the tests to
    // compare instead of showing dialogs.
    std::unique_ptr<RecordingInteraction> m_user;
};

void TestArchiveWindow::init()
{
    // Both are made anew before every test, so no archive, settings file or recorded message
    // carries over from the previous one.
    m_directory = std::make_unique<WorkingDirectory>();
    m_user = std::make_unique<RecordingInteraction>();
}

void TestArchiveWindow::cleanup()
{
    // Released in the reverse of the order init made them.
    m_user.reset();
    m_directory.reset();
}

void TestArchiveWindow::fetchesTheListPageByPage()
{
    archiveExams(450);
    ArchiveWindow window;
    window.show();
    const ExamListModel &model = *window.model();
    QCOMPARE(model.totalCount(), 450);
    // Only a first page is loaded on opening, although the total of 450 is already known to the
    // model and the label.
    QVERIFY(model.rowCount() < 450);
    QCOMPARE(window.countLabel->text(), "Экзаменов: 450");
    // Newest first.
    QCOMPARE(model.index(0, ExamListModel::Date).data().toString(), "26.03.2027 09:00");
    window.examTable->scrollToBottom();
    // Fetches the remaining pages through the table's model until none is left; the last row is
    // then exam 1, the oldest.
    while (model.canFetchMore({}))
        window.examTable->model()->fetchMore({});
    QCOMPARE(model.rowCount(), 450);
    QCOMPARE(model.index(449, ExamListModel::Date).data().toString(), "01.01.2026 09:00");
    test::saveScreenshot(&window, "archivewindow");
}

void TestArchiveWindow::showsTheRuleSetAndEveryColumnWhole()
{
    ExamStore store(archiveLocation());
    // A long name, position and rule set, so that some cells cannot fit a narrow window.
    ExamHeader header = test::examHeader(QStringLiteral("Константинопольская Александра Владимировна"),
                                         QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    header.position = QStringLiteral("Старший аппаратчик химводоочистки 6 разряда");
    header.ruleSet = QStringLiteral("Правила технической эксплуатации (аппаратчики БОУ)");
    // Only BeginExam, so this single exam stays unfinished and has no answers.
    store.apply(ArchiveOperation{BeginExam{QUuid::createUuid(), header}});

    ArchiveWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView *table = window.examTable;
    QCOMPARE(table->model()->headerData(ExamListModel::RuleSet, Qt::Horizontal).toString(), "Правила");
    QCOMPARE(table->model()->index(0, ExamListModel::RuleSet).data().toString(), header.ruleSet);
    // Lists each cell of row 0 whose text plus the margin is wider than its column, with that
    // column's width, for the failure message.
    const auto cutCells = [table] {
        QStringList cut;
        const QFontMetrics metrics(table->font());
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QString text = table->model()->index(0, column).data().toString();
            // The cell's text margins take a few pixels on each side.
            if (metrics.horizontalAdvance(text) + 6 > table->columnWidth(column))
                cut << QStringLiteral("%1 (%2 px)").arg(text).arg(table->columnWidth(column));
        }
        return cut;
    };
    // The window opened as wide as its columns need, within the screen: here, a narrow one.
    QTRY_VERIFY2(cutCells().isEmpty() || window.frameGeometry().width() >= window.screen()->availableGeometry().width(),
                 qPrintable(cutCells().join(u", ")));
    test::saveScreenshot(&window, "archivewindow-long");
    // Where the screen is too narrow, only the long texts are cut; the date stays whole.
    window.resize(800, 500);
    // At 800 pixels exactly three cells are cut, and none of them holds the exam date 02.03.2026.
    QTRY_VERIFY2(cutCells().size() == 3 && !cutCells().join(u' ').contains(u"02.03.2026"),
                 qPrintable(cutCells().join(u", ")));
    test::saveScreenshot(&window, "archivewindow-narrow");
    // With room to spare, every text is whole.
    window.resize(1800, 500);
    QTRY_VERIFY2(cutCells().isEmpty(), qPrintable(cutCells().join(u", ")));
}

void TestArchiveWindow::sortsByAnyColumnInTheDatabase_data()
{
    // Each row names a column, a sort order and the display texts expected in the first and last
    // of all 450 rows.
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // In code points Ё comes before А, so a plain code-point sort would put Ёлкина first instead
    // of Абрамов.
    QTest::newRow("name А to Я, Ё beside Е")
        << int(ExamListModel::Examinee) << Qt::AscendingOrder << kNames[2] << kNames[4];
    QTest::newRow("date, oldest first") << int(ExamListModel::Date) << Qt::AscendingOrder << "01.01.2026 09:00"
                                        << "26.03.2027 09:00";
    // In descending order an empty grade text comes last.
    QTest::newRow("grade, best first") << int(ExamListModel::Grade) << Qt::DescendingOrder << "3.33"
                                       << "";
    // Every exam has the same rule set, so first and last match and the order among ties rests on
    // the database; the id check below catches pages that repeat or skip rows in that case.
    QTest::newRow("rule set") << int(ExamListModel::RuleSet) << Qt::AscendingOrder << "Правила техники безопасности"
                              << "Правила техники безопасности";
    QTest::newRow("unfinished first") << int(ExamListModel::Finished) << Qt::AscendingOrder << "нет"
                                      << "да";
}

void TestArchiveWindow::sortsByAnyColumnInTheDatabase()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QString, first);
    QFETCH(QString, last);
    archiveExams(450);
    ArchiveWindow window;
    // The order is set before any page is fetched, so every page that follows comes in that order.
    window.examTable->sortByColumn(column, order);
    ExamListModel &model = *window.model();
    while (model.canFetchMore({}))
        model.fetchMore({});
    // The global qualifier picks the helper, since the local variable named column hides it.
    const QStringList values = ::column(model, column);
    QCOMPARE(values.size(), 450);
    QCOMPARE(values.first(), first);
    QCOMPARE(values.last(), last);
    // Pages fetched one after the other neither repeat nor skip an exam.
    QSet<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.insert(model.exam(row).id);
    QCOMPARE(ids.size(), 450);
}

void TestArchiveWindow::searchesByNameAndDays()
{
    archiveExams(40);
    ArchiveWindow window;
    window.show();
    // Typed in a different case, applied after a pause in typing.
    for (const QChar ch : QStringLiteral("ёлк"))
        QTest::sendKeyEvent(QTest::Click, window.nameFilterEdit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // Name 1 takes exams 1, 6, …, 36: eight of the forty.
    QTRY_COMPARE(window.model()->totalCount(), 8);
    QVERIFY(column(*window.model(), ExamListModel::Examinee).count(kNames[1]) == 8);

    // The date bounds take effect at once, since the count below is compared without waiting.
    window.fromCheck->setChecked(true);
    window.fromDateEdit->setDate(QDate(2026, 1, 10));
    window.toCheck->setChecked(true);
    window.toDateEdit->setDate(QDate(2026, 1, 20));
    // Exams 10 to 20 of examinee 1: 11 and 16.
    QCOMPARE(window.model()->totalCount(), 2);
    QCOMPARE(window.countLabel->text(), "Экзаменов: 2");

    // Clearing the name and applying at once leaves only the day range: exams 10 to 20, eleven in
    // all.
    window.nameFilterEdit->clear();
    window.applyFilter();
    QCOMPARE(window.model()->totalCount(), 11);
}

void TestArchiveWindow::marksExamsThatDoNotVerify()
{
    archiveExams(10);
    {
        // A second connection under its own name changes a stored grade outside the store; the
        // QSqlDatabase lives in its own block so it is gone before removeDatabase, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "outside");
        db.setDatabaseName(kSqliteFile);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("UPDATE exams SET grade = '5.00' WHERE seat_serial = 4"));
    }
    QSqlDatabase::removeDatabase("outside");

    ArchiveWindow window;
    // The Verified column is read only after verification is done, so every row holds its final
    // verdict.
    window.waitForVerification();
    const ExamListModel &model = *window.model();
    int broken = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString verdict = model.index(row, ExamListModel::Verified).data().toString();
        // Only the exam of 4 January is marked broken and tinted; every other row must still read
        // "да".
        if (model.exam(row).header.startedAt.date() == QDate(2026, 1, 4)) {
            QCOMPARE(verdict, "НАРУШЕНА");
            QVERIFY(model.index(row, ExamListModel::Examinee).data(Qt::BackgroundRole).isValid());
            ++broken;
        } else {
            QCOMPARE(verdict, "да");
        }
    }
    QCOMPARE(broken, 1);
    // The label's count of changed or deleted exams must be 1.
    QVERIFY2(window.verificationLabel->text().contains("изменены или удалены: 1"),
             qPrintable(window.verificationLabel->text()));
}

void TestArchiveWindow::opensAnExamAsItsProtocolFromTheKeyboard()
{
    archiveExams(6);
    // Settings file in the working directory; its organisation name must appear in the protocol.
    m_directory->write("aos-archive.ini", "organisation = Химический цех\n");
    ArchiveWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The table has focus on opening, so the key presses below reach it without a click.
    QCOMPARE(window.focusWidget(), window.examTable);
    // Exam 5 (the second newest): down one row, Enter.
    QTest::keyClick(window.examTable, Qt::Key_Down);
    QTest::keyClick(window.examTable, Qt::Key_Return);
    auto *preview = window.findChild<ProtocolPreview *>("protocolPreview");
    QVERIFY(preview && preview->isVisible());
    // Exactly one preview child, so Return opened the protocol only once.
    QCOMPARE(window.findChildren<ProtocolPreview *>().size(), 1); // opened once
    const QString shown = preview->protocolView->toPlainText();
    QVERIFY(shown.contains(kNames[0]) && shown.contains("Химический цех"));
    test::saveScreenshot(preview, "protocolpreview");

    // Offered in a folder of its own, named for the examinee and the day; where it went is told.
    const QString suggested = preview->suggestedFileName();
    QCOMPARE(QFileInfo(suggested).absolutePath(), QDir::current().absoluteFilePath("Протоколы"));
    QVERIFY2(QFileInfo(suggested).fileName().contains(kNames[0]), qPrintable(suggested));
    QVERIFY2(QFileInfo(suggested).fileName().contains(QRegularExpression("\\d{4}-\\d{2}-\\d{2}\\.pdf$")),
             qPrintable(suggested));
    // Drops earlier recordings so that the only message is the one about the saved file.
    m_user->clear();
    preview->saveAsPdf("protocol.pdf");
    // Extracts the PDF's text to check that the examinee and the chairman line were written into
    // the file.
    const QString text = test::pdfText(m_directory->read("protocol.pdf"));
    QVERIFY(text.contains(kNames[0]) && text.contains("Председатель комиссии"));
    QCOMPARE(m_user->messages,
             QStringList{"Протокол сохранён в файл\n" + QDir::current().absoluteFilePath("protocol.pdf")});

    // Escape closes the preview; QTRY waits until it has left the window's children.
    QTest::keyClick(preview, Qt::Key_Escape);
    QTRY_VERIFY(window.findChildren<ProtocolPreview *>().isEmpty());
}

void TestArchiveWindow::exportsTheSelectionOrTheWholeList()
{
    archiveExams(5);
    ArchiveWindow window;
    window.show();
    window.examTable->selectRow(0);
    // With Shift+Down, rows 0 and 1 are selected: newest first, these are exam 5 (name 0) and exam
    // 4 (name 4).
    QTest::keyClick(window.examTable, Qt::Key_Down, Qt::ShiftModifier);
    // true exports only the selected rows.
    window.exportCsv("selected.csv", true);
    // The file starts with the UTF-8 byte order mark.
    QVERIFY(m_directory->read("selected.csv").startsWith("\xEF\xBB\xBF"));
    const QString selected = QString::fromUtf8(m_directory->read("selected.csv"));
    // Lines end in CRLF: three lines for two selected exams, so one line more than the rows.
    const QStringList rows = selected.split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[1].contains(kNames[0]) && rows[2].contains(kNames[4]));

    // false exports the whole list: five exams and the extra line make six.
    window.exportCsv("all.csv", false);
    QCOMPARE(QString::fromUtf8(m_directory->read("all.csv")).split("\r\n", Qt::SkipEmptyParts).size(), 6);
}

void TestArchiveWindow::opensFromTheResultsWindowsMenu()
{
    ResultsWindow results;
    results.show();
    // No archive yet: said so, nothing opened, and no empty archive made.
    results.archiveAction->trigger();
    // Exactly one error is recorded, and opening the archive did not create the SQLite file.
    QCOMPARE(m_user->errors.size(), 1);
    QVERIFY(!m_directory->exists(kSqliteFile));
    QVERIFY(!results.findChild<ArchiveWindow *>());

    archiveExams(3);
    // With three exams archived, the same action opens the window as a child of the results
    // window, named archiveWindow.
    results.archiveAction->trigger();
    auto *window = results.findChild<ArchiveWindow *>("archiveWindow");
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), "Архив экзаменов");
    QCOMPARE(window->model()->rowCount(), 3);
}

void TestArchiveWindow::listsAttemptsAtExercisesBesideExams()
{
    archiveExams(3);
    // Both attempts start at the same time; the list shows the one archived second in row 0.
    archiveAttempt(QStringLiteral("Ёлкин Пётр Ильич"), true);
    archiveAttempt(QStringLiteral("Петрова Мария Олеговна"), false);
    ArchiveWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The label counts only the list on the current tab; switching tabs makes it count attempts.
    QCOMPARE(window.countLabel->text(), "Экзаменов: 3");

    window.kindTabs->setCurrentWidget(window.attemptTable);
    QCOMPARE(window.countLabel->text(), "Упражнений: 2");
    // Exporting the whole list is off while the attempt tab is shown.
    QVERIFY(!window.exportAllButton->isEnabled());
    const AttemptListModel &attempts = *window.attemptModel();
    QCOMPARE(attempts.rowCount(), 2);
    const auto cell = [&attempts](int row, int column) { return attempts.index(row, column).data().toString(); };
    QCOMPARE(cell(1, AttemptListModel::Trainee), "Ёлкин Пётр Ильич");
    // Values traced from archiveAttempt: graded, both stages reached, one failed check, 130 s from
    // the start to the last check.
    QCOMPARE(cell(1, AttemptListModel::Kind), "проверка");
    QCOMPARE(cell(1, AttemptListModel::Stages), "2 из 2");
    QCOMPARE(cell(1, AttemptListModel::Errors), "1");
    QCOMPARE(cell(1, AttemptListModel::Duration), "2 мин 10 с");
    QCOMPARE(cell(1, AttemptListModel::Grade), "хорошо");
    QCOMPARE(cell(0, AttemptListModel::Kind), "тренировка");
    // The ungraded attempt has no grade text.
    QCOMPARE(cell(0, AttemptListModel::Grade), "");

    // The name filter holds for both lists.
    window.nameFilterEdit->setText("ильич");
    window.applyFilter();
    QCOMPARE(attempts.rowCount(), 1);
    QCOMPARE(window.model()->rowCount(), 0);
    test::saveScreenshot(&window, "archivewindow-attempts");

    // Enter on the attempt, or the protocol button, shows its protocol.
    window.attemptTable->setFocus();
    QTest::keyClick(window.attemptTable, Qt::Key_Return);
    auto *preview = window.findChild<ProtocolPreview *>("protocolPreview");
    QVERIFY(preview && preview->isVisible());
    const QString shown = preview->protocolView->toPlainText();
    QVERIFY2(shown.contains("Ёлкин Пётр Ильич") && shown.contains("Регенерация едким натром")
                 && shown.contains("Не открыт вентиль 4") && shown.contains("Оценка: хорошо"),
             qPrintable(shown));
    QVERIFY2(QFileInfo(preview->suggestedFileName()).fileName().startsWith("Протокол У-"),
             qPrintable(preview->suggestedFileName()));
    test::saveScreenshot(preview, "attemptprotocol");
    preview->close();
    QTRY_VERIFY(window.findChildren<ProtocolPreview *>().isEmpty());
    // After the preview closes, the open button brings a preview back.
    window.openButton->click();
    QTRY_COMPARE(window.findChildren<ProtocolPreview *>().size(), 1);
}

void TestArchiveWindow::looksLikeTheDesignedWindows()
{
    archiveExams(3);
    ArchiveWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Opens row 0 directly and returns its preview.
    ProtocolPreview *preview = window.openExam(0);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    test::saveScreenshot(&window, "archivewindow-look");
    test::saveScreenshot(preview, "protocolpreview-look");

    // The knowledge-control windows' silver, and their buttons: bold Arial with a glyph.
    const QFont buttonFont = form::font(QStringLiteral("Arial"), 15, form::Bold);
    // The main window and the preview alike must have at least one button, and every button must
    // be bold, of the Arial family and carry an icon.
    for (QWidget *shown : {static_cast<QWidget *>(&window), static_cast<QWidget *>(preview)}) {
        QCOMPARE(shown->palette().color(QPalette::Window), QColor(192, 192, 192));
        const QList<QPushButton *> buttons = shown->findChildren<QPushButton *>();
        QVERIFY(!buttons.isEmpty());
        for (const QPushButton *button : buttons) {
            QVERIFY2(button->font().bold() && button->font().family() == buttonFont.family()
                         && !button->icon().isNull(),
                     qPrintable(button->text()));
        }
    }
    // The protocol keeps the fonts it prints in.
    const std::optional<ExamRecord> exam = ExamStore(archiveLocation()).readExam(window.model()->exam(0).id);
    QVERIFY(exam);
    QCOMPARE(preview->protocolView->document()->defaultFont(), protocolDocument({*exam}, {})->defaultFont());
}

AOS_TEST_MAIN(TestArchiveWindow)
#include "tst_archivewindow.moc"
