/*
 * Drives the analysis window against an archive that archiveExams fills, choosing each exam's
 * answers, seat, category and day from its number so that every expected figure follows from that
 * number. Each test builds the window and waits for its background analysis with waitForAnalysis.
 * It then checks the three tabs' models, labels and dialogs, or changes the filter and applies it
 * to start a fresh run. init and cleanup give each test its own working directory holding the
 * bank, its own recorded user interaction, and a cleared question editor opener. Some tests also
 * save screenshots or render the PDF report to images for viewing.
 */
#include "analysis/staffsettings.h"
#include "analysiswindow/analysismodels.h"
#include "analysiswindow/analysisrun.h"
#include "analysiswindow/analysiswindow.h"
#include "analysiswindow/categorysettingsdialog.h"
#include "analysiswindow/questioneditor.h"
#include "analysiswindow/staffcard.h"
#include "archive/examstore.h"
#include "archivewindow/archivewindow.h"
#include "control/resultswindow.h"
#include "editor/bankeditorwindow.h"
#include "exam/staffcategory.h"
#include "support/bankfixture.h"
#include "support/pdftext.h"
#include "support/recordinginteraction.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include "sampleexam.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace aos;
using namespace aos::archive;
using namespace aos::analysisview;
using aos::test::RecordingInteraction;
using aos::test::WorkingDirectory;

namespace {

// Twelve full names used in turn by exam number; sorted by name, Абрамов comes first, and Иванов,
// Петрова and Ёлкина Анна Петровна serve the name filters.
const QStringList kNames = {QStringLiteral("Иванов Иван Иванович"),      QStringLiteral("Ёлкина Анна Петровна"),
                            QStringLiteral("Абрамов Пётр Сергеевич"),    QStringLiteral("Петрова Мария Олеговна"),
                            QStringLiteral("Сидоренко Олег Павлович"),   QStringLiteral("Кузнецов Андрей Ильич"),
                            QStringLiteral("Морозова Елена Викторовна"), QStringLiteral("Волков Дмитрий Юрьевич"),
                            QStringLiteral("Лебедева Ольга Николаевна"), QStringLiteral("Соколов Максим Андреевич"),
                            QStringLiteral("Новикова Ирина Сергеевна"),  QStringLiteral("Фёдоров Артём Олегович")};

// With twelve exams each name in kNames sits exactly once.
constexpr int kExams = 12;

// The safety rules' bank: questions 1 to 4, option 2 right in each.
void writeBank(const WorkingDirectory &directory)
{
    directory.writeLines(safetyRules().bankFile, test::bankLines(test::numberedRecords({1, 2, 3, 4})));
}

// Exam n (1..count) of examinee n on day n of 2026, seats a (1..8) and b, categories bou
// (1..6) and xvo2, on the safety rules. Question 1 is always right; question 2 right in
// every second exam; question 3 right in every fourth, else option 3 is chosen. No exam
// draws question 4.
void archiveExams(int count = kExams)
{
    // All operations reach the archive in one apply call, in order: each exam's start, its three
    // answers, then its finish.
    ExamStore store(archiveLocation());
    QList<ArchiveOperation> operations;
    for (int n = 1; n <= count; ++n) {
        // Version 5 UUIDs built from the exam number give the same ids on every run; each answer's
        // id derives from its exam's id and question number.
        const QUuid exam = QUuid::createUuidV5(QUuid(), QByteArray::number(n));
        const QDate day = QDate(2026, 1, 1).addDays(n - 1);
        // Past twelve exams the names repeat: with 400 exams, Иванов sits exams 1, 13, …, 397.
        ExamHeader header = test::examHeader(kNames[(n - 1) % kNames.size()], QDateTime(day, QTime(9, 0)));
        header.ruleSet = safetyRules().name;
        header.staffCategory = n <= 6 ? QStringLiteral("bou") : QStringLiteral("xvo2");
        header.host = n <= 8 ? QStringLiteral("seat-a") : QStringLiteral("seat-b");
        header.logDate = day.toString(u"dd.MM.yyyy");
        operations << BeginExam{exam, header};
        // Options chosen for questions 1 to 3, option 2 being the key: over twelve exams question
        // 2 is right 6 times, and question 3 is right 3 times (n = 4, 8, 12) and answered with
        // option 3 the other 9.
        const int chosen[] = {2, n % 2 == 0 ? 2 : 1, n % 4 == 0 ? 2 : 3};
        for (int k = 1; k <= 3; ++k) {
            ArchivedAnswer answer = test::answerTo(test::numberedRecord(k), chosen[k - 1]);
            // Answers at 9:01, 9:02 and 9:03, before the finish at 9:30, all on the exam's day.
            answer.answeredAt = QDateTime(day, QTime(9, k));
            operations << RecordAnswer{exam, QUuid::createUuidV5(exam, QByteArray::number(k)), answer};
        }
        operations << FinishExam{exam, QDateTime(day, QTime(9, 30))};
    }
    store.apply(operations);
}

// The source row of the question whose text is `text`; -1 when not listed.
int questionRow(const QuestionTableModel &model, const QString &text)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.row(row).figures.question.text == text)
            return row;
    }
    return -1;
}

void selectQuestion(AnalysisWindow &window, const QString &text)
{
    // The table shows the model through a sort proxy, so the source row is mapped to a proxy index
    // before it becomes current; a missing question fails the check inside this helper.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(window.questionTable->model());
    const int row = questionRow(*window.questionModel(), text);
    QVERIFY2(row >= 0, qPrintable(text));
    window.questionTable->setCurrentIndex(proxy->mapFromSource(window.questionModel()->index(row, 0)));
}

} // namespace

// Each test builds its own archive and window; the members hold the per-test working directory and
// the messages and errors recorded as shown to the user.
class TestAnalysisWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheFiguresOfEachTab();
    void showsTheExamsFiguresBeforeTheirConsistency();
    void greysFiguresOnTooFewAnswers();
    void filtersEveryTab_data();
    void filtersEveryTab();
    void stopsReadingOnCancel();
    void opensAFlaggedQuestionInTheEditor();
    void opensAnEmployeesCardFromTheKeyboard();
    void keepsCategorySettingsBehindTheAccessCode();
    void writesTheReportAsPdf();
    void opensFromTheArchiveWindowAndTheResultsMenu();
    void looksRightOnEveryTab();

private:
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<RecordingInteraction> m_user;
};

void TestAnalysisWindow::init()
{
    // A fresh directory per test, with the safety rules' bank written before any window reads it.
    m_directory = std::make_unique<WorkingDirectory>();
    m_user = std::make_unique<RecordingInteraction>();
    writeBank(*m_directory);
}

void TestAnalysisWindow::cleanup()
{
    // Clears the question editor opener first: the one set in opensAFlaggedQuestionInTheEditor
    // captures a widget that ends with that test.
    setQuestionEditorOpener({});
    m_user.reset();
    m_directory.reset();
}

void TestAnalysisWindow::showsTheFiguresOfEachTab()
{
    archiveExams();
    AnalysisWindow window;
    window.waitForAnalysis();
    QCOMPARE(window.objectName(), "AnalysisWindow");
    QCOMPARE(window.windowTitle(), "Анализ");
    // Tab texts carry & for keyboard mnemonics, so it is removed before comparing.
    QCOMPARE(window.tabs->count(), 3);
    QCOMPARE(window.tabs->tabText(0).remove(u'&'), "Вопросы");
    QCOMPARE(window.tabs->tabText(1).remove(u'&'), "Экзамены");
    QCOMPARE(window.tabs->tabText(2).remove(u'&'), "Персонал");

    // Exams: 12, every grade shown; the histogram counts them all.
    QCOMPARE(window.examFigures().exams, kExams);
    QCOMPARE(window.figureLabel(QStringLiteral("Экзаменов"))->text(), "12");
    QCOMPARE(window.examFigures().grades.size(), kExams);
    QVERIFY(!window.gradeChart->chart()->series().isEmpty());

    // Questions: the three drawn with their facility, and the one never drawn, flagged.
    const QuestionTableModel &questions = *window.questionModel();
    // Four rows although only three questions are drawn: question 4 of the bank is listed with no
    // draws.
    QCOMPARE(questions.rowCount(), 4);
    const QuestionRow &always = questions.row(questionRow(questions, QStringLiteral("Вопрос 1")));
    QCOMPARE(always.figures.drawn, kExams);
    QCOMPARE(always.figures.facility, 1.0);
    const QuestionRow &hard = questions.row(questionRow(questions, QStringLiteral("Вопрос 3")));
    QCOMPARE(hard.figures.right, 3);
    QVERIFY2(hard.flagged(), "a wrong option chosen more often than the key");
    // Facility 3 of 12 = 0.25, displayed with a decimal comma.
    QCOMPARE(questions.index(questionRow(questions, QStringLiteral("Вопрос 3")), QuestionTableModel::Facility)
                 .data()
                 .toString(),
             "0,25");
    const QuestionRow &never = questions.row(questionRow(questions, QStringLiteral("Вопрос 4")));
    QCOMPARE(never.figures.drawn, 0);
    QVERIFY(never.flagged());
    // place is the question's number in the bank, 4 here.
    QCOMPARE(never.place, 4);

    // The detail pane: each option's count against the key, and the unanswered.
    selectQuestion(window, QStringLiteral("Вопрос 3"));
    // Four options plus the unanswered row; row 1 is option 2, the key, right 3 times, and row 2
    // is option 3, chosen 9 times.
    QCOMPARE(window.optionTable->rowCount(), 5);
    QCOMPARE(window.optionTable->item(1, 1)->text(), "3"); // the key, option 2
    QCOMPARE(window.optionTable->item(1, 2)->text(), "✓");
    QCOMPARE(window.optionTable->item(2, 1)->text(), "9"); // option 3
    QCOMPARE(window.optionTable->item(2, 2)->text(), "");

    // Staff: everyone examined, sortable by name.
    QCOMPARE(window.staffModel()->rowCount(), kExams);
    window.staffTable->sortByColumn(StaffTableModel::Name, Qt::AscendingOrder);
    const QModelIndex first = window.staffTable->model()->index(0, StaffTableModel::Name);
    QCOMPARE(first.data().toString(), "Абрамов Пётр Сергеевич");
    QCOMPARE(m_user->errors, QStringList());
}

void TestAnalysisWindow::showsTheExamsFiguresBeforeTheirConsistency()
{
    archiveExams();
    AnalysisWindow window;
    window.resize(900, 560);
    window.tabs->setCurrentIndex(AnalysisWindow::ExamsTab);
    window.show();
    // Delivered after the window's own slot: what the tab shows at each delivery.
    auto *run = window.findChild<AnalysisRun *>();
    QVERIFY(run);
    QStringList counts;
    QStringList alphas;
    QStringList standardErrors;
    connect(run, &AnalysisRun::figuresReady, &window, [&] {
        counts << window.figureLabel(QStringLiteral("Экзаменов"))->text();
        alphas << window.figureLabel(QStringLiteral("Надёжность (альфа Кронбаха)"))->text();
        standardErrors << window.figureLabel(QStringLiteral("Стандартная ошибка"))->text();
        // Posted layout requests are delivered before the screenshot, so the labels appear at
        // their new sizes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        test::saveScreenshot(&window, alphas.size() == 1 ? "analysis-exams-first" : "analysis-exams-whole");
    });
    window.waitForAnalysis();
    // figuresReady fires twice: first with the exam count while alpha and its standard error still
    // show …, then again once consistency is read.
    QCOMPARE(counts, QStringList({"12", "12"}));
    QCOMPARE(alphas.first(), "…");
    QCOMPARE(standardErrors.first(), "…");
    QVERIFY(window.examFigures().consistencyRead);
    QCOMPARE(alphas.last(), figureText(window.examFigures().alpha));
    QVERIFY(alphas.last() != "…" && standardErrors.last() != "…");
}

void TestAnalysisWindow::greysFiguresOnTooFewAnswers()
{
    archiveExams();
    AnalysisWindow window;
    window.waitForAnalysis();
    const QLabel *count = window.figureLabel(QStringLiteral("Экзаменов"));
    // With all twelve exams the figures keep the normal colour.
    QVERIFY(count->palette().color(QPalette::WindowText) != unreliableColour());
    const QModelIndex facility = window.questionModel()->index(0, QuestionTableModel::Facility);
    QVERIFY(facility.data(Qt::ForegroundRole).value<QColor>() != unreliableColour());

    // Lowercase "иванов" still matches Иванов Иван Иванович, as the name filter ignores case; one
    // exam is too few for reliable figures.
    window.nameFilterEdit->setText(QStringLiteral("иванов"));
    window.applyFilter();
    window.waitForAnalysis();
    QCOMPARE(window.examFigures().exams, 1);
    QCOMPARE(count->palette().color(QPalette::WindowText), unreliableColour());
    QVERIFY(!window.reliabilityLabel->text().isEmpty());
    const QModelIndex fewFacility = window.questionModel()->index(0, QuestionTableModel::Facility);
    QCOMPARE(fewFacility.data(Qt::ForegroundRole).value<QColor>(), unreliableColour());
}

void TestAnalysisWindow::filtersEveryTab_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("seat");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("exams");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("staff");

    const QString all;
    const QString bank = safetyRules().bankFile;
    // Expected columns: exam count, question rows (the bank's four whenever the safety bank is in
    // use), staff rows.
    QTest::newRow("everything") << all << all << QDate() << all << all << 12 << 4 << 12;
    // Петрова and Ёлкина Анна Петровна.
    QTest::newRow("name part, any case") << QStringLiteral("ПЕТРОВ") << all << QDate() << all << all << 2 << 4 << 2;
    // Exams 9 to 12 were on seat-b; the staff list keeps all twelve under the seat, date and bank
    // filters, while name and category narrow it.
    QTest::newRow("seat") << all << QStringLiteral("seat-b") << QDate() << all << all << 4 << 4 << 12;
    // Up to 5 January: exams 1 to 5.
    QTest::newRow("last day") << all << all << QDate(2026, 1, 5) << all << all << 5 << 4 << 12;
    // Exams 7 to 12 are "xvo2".
    QTest::newRow("category") << all << all << QDate() << QStringLiteral("xvo2") << all << 6 << 4 << 6;
    QTest::newRow("bank drawn from") << all << all << QDate() << all << bank << 12 << 4 << 12;
    // A bank that no exam drew from: no exams and no questions, yet the staff list stays whole.
    QTest::newRow("another bank") << all << all << QDate() << all << QStringLiteral("bou.txt") << 0 << 0 << 12;
}

void TestAnalysisWindow::filtersEveryTab()
{
    QFETCH(QString, name);
    QFETCH(QString, seat);
    QFETCH(QDate, to);
    QFETCH(QString, category);
    QFETCH(QString, bank);
    archiveExams();
    AnalysisWindow window;
    window.waitForAnalysis();

    window.nameFilterEdit->setText(name);
    window.seatEdit->setText(seat);
    // An invalid date leaves the upper date bound unchecked.
    if (to.isValid()) {
        window.toCheck->setChecked(true);
        window.toDateEdit->setDate(to);
    }
    window.categoryBox->setCurrentIndex(window.categoryBox->findData(category));
    window.bankBox->setCurrentIndex(window.bankBox->findData(bank));
    window.applyFilter();
    window.waitForAnalysis();

    QTEST(int(window.examFigures().exams), "exams");
    QTEST(window.questionModel()->rowCount(), "questions");
    QTEST(window.staffModel()->rowCount(), "staff");
}

void TestAnalysisWindow::stopsReadingOnCancel()
{
    // 400 exams make the run long enough to cancel while it reads.
    archiveExams(400);
    AnalysisWindow window;
    window.show();
    window.waitForAnalysis();
    // The cancel button is enabled only while a run is going.
    QVERIFY(!window.cancelButton->isEnabled());
    QCOMPARE(window.questionModel()->rowCount(), 4);
    const int everyone = window.staffModel()->rowCount();

    // Иванов sits exam 1 in "bou" and exams 13, 25, …, 397 in "xvo2", so a finished run shows two
    // staff rows.
    window.nameFilterEdit->setText(QStringLiteral("Иванов"));
    window.applyFilter();
    QVERIFY(window.cancelButton->isEnabled());
    QTest::mouseClick(window.cancelButton, Qt::LeftButton);
    // The click may land after the run has already handed over everything, so both outcomes are
    // accepted below.
    window.waitForAnalysis();
    QVERIFY(!window.cancelButton->isEnabled());
    // Stopped in time, the parts not read are not shown (the staff list is the one before);
    // a run that had already handed over everything says so. Never a mix.
    if (window.statusLabel->text().startsWith(QStringLiteral("Остановлено")))
        QCOMPARE(window.staffModel()->rowCount(), everyone);
    else
        QCOMPARE(window.staffModel()->rowCount(), 2);

    // A new filter reads again, whole.
    window.applyFilter();
    window.waitForAnalysis();
    QCOMPARE(window.statusLabel->text(), "Готово");
    QCOMPARE(window.staffModel()->rowCount(), 2); // Иванов in both categories
}

void TestAnalysisWindow::opensAFlaggedQuestionInTheEditor()
{
    archiveExams();
    QWidget editorOwner;
    // The opener gets the bank path and the question's 1-based place; the editor takes a 0-based
    // index, hence place − 1.
    setQuestionEditorOpener([&editorOwner](const QString &bankPath, qint64 place, QWidget *) {
        editor::BankEditorWindow::openAt(bankPath, int(place - 1), &editorOwner);
    });
    AnalysisWindow window;
    window.show();
    window.waitForAnalysis();

    selectQuestion(window, QStringLiteral("Вопрос 4"));
    QVERIFY(window.editQuestionButton->isEnabled());
    window.questionTable->setFocus();
    // Return in the question table opens the flagged Вопрос 4, at place 4, so the editor shows
    // index 3.
    QTest::keyClick(window.questionTable, Qt::Key_Return);
    auto *editor = editorOwner.findChild<editor::BankEditorWindow *>();
    QVERIFY(editor);
    QCOMPARE(editor->currentQuestion(), 3);
    QCOMPARE(m_user->errors, QStringList());

    // A question not flagged has no place to open: the button is off, and asking is told.
    selectQuestion(window, QStringLiteral("Вопрос 2"));
    QVERIFY(!window.editQuestionButton->isEnabled());
    // Asking anyway must report a failure and must not open a second editor.
    QVERIFY(!test::failureOf([&] { window.openCurrentQuestion(); }).isEmpty());
    QCOMPARE(editorOwner.findChildren<editor::BankEditorWindow *>().size(), 1);
}

void TestAnalysisWindow::opensAnEmployeesCardFromTheKeyboard()
{
    archiveExams();
    AnalysisWindow window;
    window.show();
    window.waitForAnalysis();
    window.tabs->setCurrentIndex(AnalysisWindow::StaffTab);
    // Sorted by name, the first row is Абрамов Пётр Сергеевич, who sat only exam 3, so his card
    // lists one exam.
    window.staffTable->sortByColumn(StaffTableModel::Name, Qt::AscendingOrder);
    window.staffTable->setCurrentIndex(window.staffTable->model()->index(0, 0));
    window.staffTable->setFocus();
    QTest::keyClick(window.staffTable, Qt::Key_Return);
    auto *card = window.findChild<StaffCard *>();
    QVERIFY2(card && card->isVisible(), qPrintable(m_user->errors.join(u'|')));
    QVERIFY(card->windowTitle().contains(QStringLiteral("Абрамов Пётр Сергеевич")));
    QCOMPARE(card->examTable->rowCount(), 1);
    QVERIFY(!card->gradeChart->chart()->series().isEmpty());
    QVERIFY(QTest::qWaitForWindowExposed(card));
    test::saveScreenshot(card, "analysis-staffcard");
    // Escape closes the card; the check polls until no card is left among the window's children.
    QTest::keyClick(card, Qt::Key_Escape);
    QTRY_VERIFY(!window.findChild<StaffCard *>());
}

void TestAnalysisWindow::keepsCategorySettingsBehindTheAccessCode()
{
    archiveExams();
    AnalysisWindow window;
    window.show();
    window.waitForAnalysis();
    CategorySettingsDialog *dialog = window.openSettings();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    test::saveScreenshot(dialog, "analysis-settings");
    // One pass mark box and one interval box per staff category; the stored values below show that
    // index 0 is "bou".
    QCOMPARE(dialog->passMarkBoxes.size(), qsizetype(staffCategories().size()));
    dialog->passMarkBoxes[0]->setValue(4.2);
    dialog->intervalBoxes[0]->setValue(6);

    // Code 8 is refused: one message to the user, the dialog stays open, and the stored pass mark
    // is still the default.
    dialog->accessCodeEdit->setText(QStringLiteral("8"));
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
    QCOMPARE(m_user->messages.size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(analysis::settingsOf(analysis::readStaffSettings(archiveLocation()), QStringLiteral("bou")).passMark,
             analysis::kDefaultPassMark);

    // Code 7 is accepted: the dialog closes, the 4.2 entered is stored in hundredths as 420 with a
    // six-month interval, and "xvo2" keeps the defaults.
    dialog->accessCodeEdit->setText(QStringLiteral("7"));
    QTest::mouseClick(dialog->saveButton, Qt::LeftButton);
    QTRY_VERIFY(!window.findChild<CategorySettingsDialog *>());
    const QList<analysis::StaffSettings> stored = analysis::readStaffSettings(archiveLocation());
    QCOMPARE(analysis::settingsOf(stored, QStringLiteral("bou")).passMark, 420);
    QCOMPARE(analysis::settingsOf(stored, QStringLiteral("bou")).intervalMonths, 6);
    QCOMPARE(analysis::settingsOf(stored, QStringLiteral("xvo2")), analysis::settingsOf({}, QStringLiteral("xvo2")));
}

void TestAnalysisWindow::writesTheReportAsPdf()
{
    archiveExams();
    AnalysisWindow window;
    window.waitForAnalysis();
    const QString file = m_directory->path() + QStringLiteral("/Анализ.pdf");
    window.writeReport(file);
    const QByteArray pdf = m_directory->read(QStringLiteral("Анализ.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    const QString text = test::pdfText(pdf);
    for (const QString &expected :
         {QStringLiteral("Анализ результатов проверки знаний"), QStringLiteral("Экзаменов"),
          QStringLiteral("Вопросы с замечаниями"), QStringLiteral("Вопрос 3"), QStringLiteral("Вопрос 4"),
          QStringLiteral("Персонал"), QStringLiteral("Фёдоров Артём"), QStringLiteral("все в архиве")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // The question never flagged is not among the flagged; the staff start a page of their own.
    QVERIFY(!text.contains(QStringLiteral("Вопрос 2")));
    // pdfText separates pages with form feeds, so page order compares by index; pageOf returns
    // pages.size() when no page holds the text.
    const QStringList pages = text.split(u'\f');
    const auto pageOf = [&pages](const QString &needle) {
        return std::find_if(pages.begin(), pages.end(), [&](const QString &page) { return page.contains(needle); })
               - pages.begin();
    };
    QVERIFY(pageOf(QStringLiteral("Вопросы с замечаниями")) < pageOf(QStringLiteral("Фёдоров")));
    QVERIFY(!pages[pageOf(QStringLiteral("Фёдоров"))].contains(QStringLiteral("Вопрос 3")));

    // The pages as pictures, to look at.
    const QString folder = qEnvironmentVariable("AOS_SCREENSHOTS");
    // The pages are rendered to PNG with pdftoppm at 60 dpi only when AOS_SCREENSHOTS names a
    // folder; the tool's exit status is not checked.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), file,
                           QDir(folder).filePath(QStringLiteral("analysis-report"))});
    }
}

void TestAnalysisWindow::opensFromTheArchiveWindowAndTheResultsMenu()
{
    // Three exams keep both analysis runs short.
    archiveExams(3);
    ResultsWindow results;
    results.show();
    // The results window's menu action opens the analysis window as its child, and closing that
    // window removes it.
    results.analysisAction->trigger();
    auto *fromMenu = results.findChild<AnalysisWindow *>("AnalysisWindow");
    QVERIFY(fromMenu && fromMenu->isVisible());
    fromMenu->waitForAnalysis();
    fromMenu->close();
    QTRY_VERIFY(!results.findChild<AnalysisWindow *>());

    // Second path: the archive window's analysis button, whose run counts the three archived
    // exams.
    ArchiveWindow *archive = results.openArchive();
    QTest::mouseClick(archive->analysisButton, Qt::LeftButton);
    auto *fromArchive = archive->findChild<AnalysisWindow *>("AnalysisWindow");
    QVERIFY(fromArchive && fromArchive->isVisible());
    fromArchive->waitForAnalysis();
    QCOMPARE(fromArchive->examFigures().exams, 3);
    QCOMPARE(m_user->errors, QStringList());
}

void TestAnalysisWindow::looksRightOnEveryTab()
{
    archiveExams();
    AnalysisWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.waitForAnalysis();
    selectQuestion(window, QStringLiteral("Вопрос 3"));
    const char *names[] = {"analysis-questions", "analysis-exams", "analysis-staff"};
    for (int tab = 0; tab < 3; ++tab) {
        window.tabs->setCurrentIndex(tab);
        // A short wait lets the newly shown tab paint before its screenshot.
        QTest::qWait(50);
        test::saveScreenshot(&window, QString::fromLatin1(names[tab]));
    }
    // Every column's caption whole in the lists.
    for (QTableView *view : {window.questionTable, window.staffTable}) {
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
            // Each column must be at least as wide as its caption in the view's font, so no header
            // is cut.
            QVERIFY2(view->columnWidth(column) >= view->fontMetrics().horizontalAdvance(caption), qPrintable(caption));
        }
    }
}

AOS_TEST_MAIN(TestAnalysisWindow)
#include "tst_analysiswindow.moc"
