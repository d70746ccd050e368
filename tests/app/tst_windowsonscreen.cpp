/*
 * Shows windows on the test screen and checks how they lay out. A WindowSet is built once in a
 * working directory holding the sample data. Then, for each designed name, the tests check that
 * texts fit, that Tab skips read-only boxes, that the frame lies on the screen and that status
 * bars reach the bottom edge. Option check boxes must stay beside their texts at two scales, and
 * the archive window, protocol preview and bank editor must fit 1024×768. layoutFaults gathers
 * every layout problem of a window as one line each, so a failure reports them all at once.
 */
#include "app/windowset.h"
#include "archive/examstore.h"
#include "archivewindow/archivewindow.h"
#include "archivewindow/protocolpreview.h"
#include "control/resultswindow.h"
#include "editor/bankeditorwindow.h"
#include "editor/editorpasswordwindow.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

using namespace aos;
using aos::test::WorkingDirectory;

namespace {

// What a user of `window` would stumble on, a line each: texts that do not fit the labels
// and buttons showing them (labels that wrap or are kept hidden are left out), read-only
// boxes that Tab stops on, status panels overlapping or running past their bar.
QStringList layoutFaults(QWidget *window)
{
    // Collects every kind of problem found below, not only clipped texts.
    QStringList clipped;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // Rich text and pixmaps are not plain runs of characters, and wrapped labels may span
        // lines, so a single-line advance cannot judge them.
        if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            continue;
        // Only the first line is measured.
        QString text = label->text().split(u'\n').first();
        if (label->buddy())
            text.remove(u'&'); // the mnemonic's mark is not drawn

        const int needed = label->fontMetrics().horizontalAdvance(text);
        // One pixel of slack: a text needing 81 px in an 80 px contents rect passes, while 82 px
        // is reported.
        if (needed > label->contentsRect().width() + 1)
            clipped << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                           .arg(label->objectName(), text)
                           .arg(needed)
                           .arg(label->contentsRect().width());
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        // An icon takes its width plus 4 px of spacing, and the button keeps 4 px for its frame. A
        // 70 px button with a 16 px icon therefore fits a text of up to 46 px.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int needed = button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) + icon;
        if (needed > button->width() - 4)
            clipped << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                           .arg(button->objectName(), button->text())
                           .arg(needed)
                           .arg(button->width());
    }
    // Tab passes over boxes that take no input.
    for (QWidget *box : window->findChildren<QWidget *>()) {
        const auto *line = qobject_cast<QLineEdit *>(box);
        const auto *text = qobject_cast<QPlainTextEdit *>(box);
        // Only QLineEdit and QPlainTextEdit are checked. StrongFocus includes the TabFocus bit, so
        // it counts as a Tab stop here.
        if (((line && line->isReadOnly()) || (text && text->isReadOnly())) && (box->focusPolicy() & Qt::TabFocus))
            clipped << QStringLiteral("%1: read-only, yet Tab stops on it").arg(box->objectName());
    }
    // Status panels side by side, each within its bar.
    for (QStatusBar *bar : window->findChildren<QStatusBar *>()) {
        // Only the bar's direct QLabel children, in child order; overlap is tested only between
        // neighbours in that order.
        QList<QLabel *> panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < panels.size(); ++i) {
            // Panel geometry is in the bar's coordinates, so it is compared with the bar's own
            // rect.
            if (!bar->rect().contains(panels[i]->geometry()))
                clipped << QStringLiteral("%1: panel %2 runs past the bar").arg(bar->objectName()).arg(i);
            if (i > 0 && panels[i]->geometry().intersects(panels[i - 1]->geometry()))
                clipped << QStringLiteral("%1: panels %2 and %3 overlap").arg(bar->objectName()).arg(i - 1).arg(i);
        }
    }
    return clipped;
}

} // namespace

class TestWindowsOnScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyTextFitsAndTabSkipsReadOnlyBoxes_data();
    void everyTextFitsAndTabSkipsReadOnlyBoxes();
    void opensFullyOnScreen_data();
    void opensFullyOnScreen();
    void optionsStayBesideTheirBoxes_data();
    void optionsStayBesideTheirBoxes();
    void statusBarsCloseTheWindow_data();
    void statusBarsCloseTheWindow();
    void theArchiveAndItsProtocolsFitASmallScreen();
    void theBankEditorFitsASmallScreen_data();
    void theBankEditorFitsASmallScreen();

private:
    // The data directory lasts the whole run. Members are destroyed in reverse order, so the
    // window set goes before the directory.
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<windows::WindowSet> m_windows;
};

// The files are copied before the set is built, because the windows fill themselves from those
// files when they are made.
void TestWindowsOnScreen::initTestCase()
{
    // The sample working directory: the windows fill themselves from its files.
    m_directory = std::make_unique<WorkingDirectory>();
    // Copies only top-level files; the bank editor test adds the pictures and formulas folders.
    for (const QString &name : QDir(AOS_DATA_DIR).entryList(QDir::Files))
        QFile::copy(QStringLiteral(AOS_DATA_DIR "/") + name, m_directory->path() + '/' + name);
    m_windows = std::make_unique<windows::WindowSet>();
}

void TestWindowsOnScreen::everyTextFitsAndTabSkipsReadOnlyBoxes_data()
{
    // Qt runs initTestCase before the data functions, so m_windows already exists here; each built
    // window gives one row.
    QTest::addColumn<QString>("window");
    for (const QString &name : m_windows->designedNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowsOnScreen::everyTextFitsAndTabSkipsReadOnlyBoxes()
{
    QFETCH(QString, window);
    QWidget *shown = windows::instance(window);
    // Waiting for exposure gives real geometry to measure and photograph.
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    test::saveScreenshot(shown, window);
    const QStringList clipped = layoutFaults(shown);
    // Hiding comes before the QVERIFY, because a failed check returns at once and the shared
    // window would otherwise stay shown for later rows.
    shown->hide();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"; ")));
}

void TestWindowsOnScreen::opensFullyOnScreen_data()
{
    // Same rows: one per built window.
    everyTextFitsAndTabSkipsReadOnlyBoxes_data();
}

void TestWindowsOnScreen::opensFullyOnScreen()
{
    QFETCH(QString, window);
    QWidget *shown = windows::instance(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect screen = shown->screen()->availableGeometry();
    const QRect frame = shown->frameGeometry();
    shown->hide();
    // Wholly on the screen, or, when larger than it, from its top left corner on.
    const bool fits = frame.width() <= screen.width() && frame.height() <= screen.height();
    QVERIFY2(
        fits ? screen.contains(frame) : screen.contains(frame.topLeft()),
        qPrintable(QStringLiteral("%1,%2 %3×%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}

void TestWindowsOnScreen::optionsStayBesideTheirBoxes_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("scale");
    // Only the TBasic_, TControl_ and TPicture_ windows, each at two scales, tagged like
    // "TBasic_Dialog6 at 1.5".
    for (const QString &name : m_windows->designedNames()) {
        if (!name.startsWith(u"TBasic_") && !name.startsWith(u"TControl_") && !name.startsWith(u"TPicture_"))
            continue;
        for (const double scale : {1.0, 1.5})
            QTest::addRow("%s at %.1f", qPrintable(name), scale) << name << scale;
    }
}

void TestWindowsOnScreen::optionsStayBesideTheirBoxes()
{
    QFETCH(QString, window);
    QFETCH(double, scale);
    QWidget *shown = windows::instance(window);
    // The designed size is kept so the shared window is restored afterwards.
    const QSize designed = shown->size();
    shown->resize(designed * scale);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Long answers put into every memo make the layout stretch under realistic text.
    const QString longOption = QStringLiteral("Длинный вариант ответа ").repeated(12);
    for (QPlainTextEdit *memo : shown->findChildren<QPlainTextEdit *>())
        memo->setPlainText(longOption);
    // Lets the layouts settle after the resize and the new texts, before measuring.
    QApplication::processEvents();
    test::saveScreenshot(shown, QStringLiteral("%1-%2").arg(window).arg(scale));

    int pairs = 0;
    // A check box is paired with whatever widget sits in the next column of the same grid row. Its
    // vertical centre must lie within that widget's span, and the gap between them must be at most
    // 24 px.
    for (QGridLayout *grid : shown->findChildren<QGridLayout *>()) {
        for (int i = 0; i < grid->count(); ++i) {
            auto *box = qobject_cast<QCheckBox *>(grid->itemAt(i)->widget());
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // beside stays null unless the item is a check box, so box is non-null wherever it is
            // used below.
            QLayoutItem *beside = box ? grid->itemAtPosition(row, column + 1) : nullptr;
            if (!beside || !beside->widget() || !box->isVisibleTo(shown))
                continue;
            ++pairs;
            const QRect boxArea(box->mapTo(shown, QPoint()), box->size());
            const QRect viewArea(beside->widget()->mapTo(shown, QPoint()), beside->widget()->size());
            QVERIFY2(boxArea.center().y() >= viewArea.top() && boxArea.center().y() <= viewArea.bottom(),
                     qPrintable(box->objectName()));
            QVERIFY2(viewArea.left() - boxArea.right() <= 24, qPrintable(box->objectName()));
        }
    }
    // Option texts show whole lines, never a line cut in half.
    for (QPlainTextEdit *memo : shown->findChildren<QPlainTextEdit *>()) {
        if (!memo->isVisibleTo(shown) || !memo->isReadOnly())
            continue;
        // The height lines can use is the viewport minus the document margin.
        const int textHeight = memo->viewport()->height() - int(memo->document()->documentMargin());
        const int lineHeight = memo->fontMetrics().lineSpacing();
        // Allows 2 px either side of a whole number of lines. With 16 px lines, 98 px leaves 2 and
        // passes, while 104 px leaves 8 and fails.
        QVERIFY2(
            textHeight % lineHeight <= 2 || textHeight % lineHeight >= lineHeight - 2,
            qPrintable(
                QStringLiteral("%1: %2 px for lines of %3").arg(memo->objectName()).arg(textHeight).arg(lineHeight)));
    }
    shown->hide();
    shown->resize(designed);
    // At least one pair must have been checked, so the row is not passing on an empty grid.
    QVERIFY(pairs > 0);
}

void TestWindowsOnScreen::statusBarsCloseTheWindow_data()
{
    everyTextFitsAndTabSkipsReadOnlyBoxes_data();
}

void TestWindowsOnScreen::statusBarsCloseTheWindow()
{
    QFETCH(QString, window);
    QWidget *shown = windows::instance(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QList<int> gaps;
    for (QStatusBar *bar : shown->findChildren<QStatusBar *>()) {
        if (bar->isVisibleTo(shown))
            gaps << shown->height() - bar->geometry().bottom() - 1;
    }
    shown->hide();
    // Windows without a visible status bar collect no gaps and pass.
    for (const int gap : gaps)
        QVERIFY2(gap <= 2, qPrintable(QString::number(gap)));
}

void TestWindowsOnScreen::theArchiveAndItsProtocolsFitASmallScreen()
{
    // A few exams with long names, positions and categories, as the archive lists them.
    {
        archive::ExamStore store(archive::archiveLocation());
        // Three exams on consecutive days at the same hour, each begun, given one answer a minute
        // in, and finished ten minutes after the start.
        for (int n = 0; n < 3; ++n) {
            const QUuid exam = QUuid::createUuid();
            const QDateTime start(QDate(2026, 3, 1 + n), QTime(9, 0));
            store.apply(archive::BeginExam{exam,
                                           {QStringLiteral("Константинопольская Александра Вячеславовна"),
                                            QStringLiteral("аппаратчик химводоочистки III группы"),
                                            QStringLiteral("head"), QStringLiteral("Правил техники безопасности"),
                                            QStringLiteral("seat-a"), start, start.date().toString(u"dd.MM.yyyy")}});
            archive::ArchivedAnswer answer{{QStringLiteral("10:00:00"),
                                            QStringLiteral("Вопрос"),
                                            QStringLiteral("Ответ"),
                                            {QStringLiteral("Ответ")},
                                            QStringLiteral("Верно")},
                                           {QStringLiteral("Ответ")},
                                           SlotContent::OptionText,
                                           start.addSecs(60)};
            store.apply(archive::RecordAnswer{exam, QUuid::createUuid(), answer});
            store.apply(archive::FinishExam{exam, start.addSecs(600)});
        }
    }
    // TForm6 is a ResultsWindow; the control rows in the other test read it the same way.
    auto *results = static_cast<ResultsWindow *>(windows::instance(u"TForm6"));
    ArchiveWindow *archiveWindow = results->openArchive();
    QVERIFY(QTest::qWaitForWindowExposed(archiveWindow));
    // Waits for the archive's verification before the window is photographed and measured.
    archiveWindow->waitForVerification();
    test::saveScreenshot(archiveWindow, QStringLiteral("archiveWindow"));
    QVERIFY2(archiveWindow->frameGeometry().width() <= 1024, qPrintable(QString::number(archiveWindow->width())));
    QVERIFY2(layoutFaults(archiveWindow).isEmpty(), qPrintable(layoutFaults(archiveWindow).join(u"; ")));

    // Opens the first exam the archive window lists.
    ProtocolPreview *preview = archiveWindow->openExam(0);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    test::saveScreenshot(preview, QStringLiteral("protocolPreview"));
    QVERIFY2(preview->frameGeometry().height() <= 768, qPrintable(QString::number(preview->height())));
    QVERIFY2(layoutFaults(preview).isEmpty(), qPrintable(layoutFaults(preview).join(u"; ")));
    archiveWindow->close();
}

void TestWindowsOnScreen::theBankEditorFitsASmallScreen_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("question");
    QTest::newRow("options") << "ptb.txt" << 0;
    QTest::newRow("pictures") << "ptb.txt" << 64;
    QTest::newRow("formulas") << "aoy.txt" << 10;
}

void TestWindowsOnScreen::theBankEditorFitsASmallScreen()
{
    QFETCH(QString, bank);
    QFETCH(int, question);
    // The pictures and formulas the banks name, beside them.
    for (const QString folder : {"pictures", "formulas"}) {
        const QDir from(QStringLiteral(AOS_DATA_DIR "/") + folder);
        QDir(m_directory->path()).mkpath(folder);
        for (const QString &name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), m_directory->path() + '/' + folder + '/' + name);
    }
    // A fresh editor for each row, opened on the row's bank and question.
    editor::BankEditorWindow window;
    window.openBank(bank);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.selectQuestion(question);
    QApplication::processEvents();
    test::saveScreenshot(&window, QStringLiteral("BankEditorWindow-%1").arg(QTest::currentDataTag()));
    QVERIFY2(window.frameGeometry().width() <= 1024 && window.frameGeometry().height() <= 768,
             qPrintable(QStringLiteral("%1×%2").arg(window.width()).arg(window.height())));
    QVERIFY2(layoutFaults(&window).isEmpty(), qPrintable(layoutFaults(&window).join(u"; ")));
    // Nothing of the form is hidden sideways.
    for (auto *area : window.findChildren<QAbstractScrollArea *>())
        QVERIFY2(!area->horizontalScrollBar()->isVisible() || area->horizontalScrollBar()->maximum() == 0,
                 qPrintable(area->objectName()));

    // The editor's password window must also lay out without problems.
    EditorPasswordWindow password;
    password.show();
    QVERIFY(QTest::qWaitForWindowExposed(&password));
    test::saveScreenshot(&password, QStringLiteral("EditorPasswordWindow"));
    QVERIFY2(layoutFaults(&password).isEmpty(), qPrintable(layoutFaults(&password).join(u"; ")));
}

AOS_TEST_MAIN(TestWindowsOnScreen)
#include "tst_windowsonscreen.moc"
