#include "app/mainmenuwindow.h"
#include "app/titlewindow.h"
#include "app/windowset.h"
#include "control/continuewindow.h"
#include "control/examcategorywindow.h"
#include "control/examineewindow.h"
#include "control/exampasswordwindow.h"
#include "control/examrulesetwindow.h"
#include "control/examwindows.h"
#include "control/resultspasswordwindow.h"
#include "control/resultswindow.h"
#include "help/generalhelpwindow.h"
#include "help/mainmenuhelpwindow.h"
#include "help/referencewindow.h"
#include "mimic/horizontalvalve.h"
#include "mimic/verticalpipe.h"
#include "simulator/exercisealertwindow.h"
#include "simulator/filterexercisewindow.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"
#include "training/bousystemwindow.h"
#include "training/questionlistwindow.h"
#include "training/sixoptionquestionwindow.h"
#include "training/trainingcategorywindow.h"
#include "training/trainingrulesetwindow.h"
#include "widgets/formkit.h"
#include "widgets/picturebox.h"
#include "widgets/statuspanels.h"
#include "widgets/wholelinestextview.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

using namespace aos;

using aos::windows::WindowClass;
using aos::windows::WindowSet;

namespace {

// Filled by recordingStandIn in creation order. laterWindowsReachEarlierOnesWhenCreated clears it
// before building its set; the show test appends to it but never reads it.
QStringList s_createdSeeing; // what each stand-in saw of the set when it was created

// The template arguments are addresses of static arrays, so each (name, earlier) pair yields a
// distinct plain function that fits a WindowClass row as its create function. For the table First,
// NotBuilt, Second it records "First sees Second: no" and then "Second sees First: yes".
template<const char *name, const char *earlier>
QWidget *recordingStandIn()
{
    // The lookup runs while this window is being created, so it shows which windows the set had
    // already registered at that moment.
    s_createdSeeing.append(QStringLiteral("%1 sees %2: %3")
                               .arg(QLatin1String(name), QLatin1String(earlier))
                               .arg(aos::windows::instance(QString::fromLatin1(earlier)) ? "yes" : "no"));
    auto *window = new QWidget;
    // The object name carries the designed name, which the test reads back through
    // set.mainWindow()->objectName().
    window->setObjectName(QLatin1String(name));
    return window;
}

// Arrays with static storage, so their addresses can be template arguments to recordingStandIn.
constexpr char first[] = "First";
constexpr char second[] = "Second";

// A menu's entries by name, a submenu's in brackets after its own.
QString entriesOf(const QWidget *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        // Recursing into submenus nests their entries: a bar holding N1 (with N4, N6, N7), then N2
        // and N3, reads "N1[N4 N6 N7] N2 N3".
        if (const QMenu *submenu = action->menu())
            entries.append(QStringLiteral("%1[%2]").arg(submenu->objectName(), entriesOf(submenu)));
        else
            entries.append(action->objectName());
    }
    return entries.join(u' ');
}

// The control a window holds in one of its members.
using ControlOf = std::function<const QObject *(QWidget *window)>;

// Wraps a pointer-to-member so rows about different window classes share one ControlOf column. The
// static_cast needs the row's window name to denote an object of class Window.
template<typename Window, typename Control>
ControlOf member(Control *Window::*field)
{
    return [field](QWidget *window) -> const QObject * { return static_cast<Window *>(window)->*field; };
}

} // namespace

// Registers ControlOf with the meta-type system, so it can be a QTest column type read back with
// QFETCH.
Q_DECLARE_METATYPE(ControlOf)

class TestWindowSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableListsEveryWindowClassInStartUpOrder();
    void startUpCreatesEveryBuiltClassHiddenInOrder();
    void laterWindowsReachEarlierOnesWhenCreated();
    void showNonModalShowsTheStartUpInstanceOrNothingWhileNotBuilt();
    void controlsKeepTheirDesignedNames_data();
    void controlsKeepTheirDesignedNames();
    void menuBarsAreMadeAsTheirWindowIsFirstShown_data();
    void menuBarsAreMadeAsTheirWindowIsFirstShown();
    void statusPanelsTakeTheirFirstTextsAsTheirWindowIsFirstShown();
    void designedFontsGetTheFacesFontconfigChoosesForThem_data();
    void designedFontsGetTheFacesFontconfigChoosesForThem();
};

// The designed names of startupTable(), in row order; adding, removing or reordering rows means
// updating this list.
void TestWindowSet::tableListsEveryWindowClassInStartUpOrder()
{
    const QStringList expected = {
        "TForm1",
        "Tukraine_dialog",
        "TForm2",
        "TBasic_Dialog6",
        "TPasswordDlg",
        "TForm5",
        "TForm6",
        "TForm7",
        "TForm8",
        "TForm12",
        "TPasswordDlg1",
        "THelp1",
        "THelp2",
        "TForm17",
        "TForm18",
        "TForm19",
        "THelp3",
        "THelp4",
        "THelp5",
        "TForm9",
        "THelp_g",
        "TForm24",
        "Tform25",
        "exerciseListWindow",
        "TForm15",
        "TBasic_Dialog8",
        "TAboutUs",
        "TBasic_Dialog3",
        "TBasic_Dialog4",
        "TBasic_Dialog3_short",
        "TPicture_Dialog3",
        "TControl_Dialog",
        "TControl_dialog8",
        "TControl_Dialog4",
        "TControl_Dialog3",
        "TControl_Dialog3_short",
        "TPicture_Dialog3_control",
        "TBasic_Dialog6_multy",
        "TForm37",
        "TBasic_Dialog6_equation",
    };
    QStringList names;
    for (const WindowClass &row : aos::windows::startupTable())
        names.append(QLatin1String(row.designedName));
    QCOMPARE(names, expected);
}

void TestWindowSet::startUpCreatesEveryBuiltClassHiddenInOrder()
{
    aos::test::RecordingInteraction user; // THelp_g reports the missing help file
    QStringList built;
    // Only rows with a create function are built, so these are the names the set must report.
    for (const WindowClass &row : aos::windows::startupTable()) {
        if (row.create)
            built.append(QLatin1String(row.designedName));
    }
    {
        // Constructing the set creates every built window; the braces end it before the final
        // check.
        WindowSet set;
        QCOMPARE(set.designedNames(), built);
        // 40 equals the length of the full table listed in the first test, so every row currently
        // has a create function.
        QCOMPARE(built.size(), 40);
        for (const QString &name : built) {
            QWidget *window = set.find(name);
            QVERIFY2(window, qPrintable(name));
            QCOMPARE(window->objectName(), name);
            // Each window is registered under its meta-object and under its designed name, and
            // both lookups must give the same pointer.
            QCOMPARE(aos::windows::instance(*window->metaObject()), window);
            QVERIFY(!window->isVisible());
            QCOMPARE(aos::windows::instance(name), window);
        }
        // The title window is the set's main window; TForm1 is cast to TitleWindow in the control
        // rows below.
        QCOMPARE(set.mainWindow(), aos::windows::instance<TitleWindow>());
        QCOMPARE(aos::windows::instance<MainMenuHelpWindow>(), set.find(u"THelp1"));
        QVERIFY(aos::windows::instance<MainMenuWindow>());
        // In an empty working directory the help text and the picture exam window's blank
        // picture are missing: each is reported once, and the windows are made all the same.
        QCOMPARE(user.errors, (QStringList{"Cannot open file help.rtf", "Cannot open file clean.bmp"}));
    }
    // Once the set is destroyed, the lookup no longer finds its windows.
    QVERIFY(!aos::windows::instance<TitleWindow>());
}

void TestWindowSet::laterWindowsReachEarlierOnesWhenCreated()
{
    // A row whose create function is nullptr sits between two built rows, to check that it is
    // skipped without breaking the order.
    const WindowClass table[] = {
        {first, recordingStandIn<first, second>},
        {"NotBuilt", nullptr},
        {second, recordingStandIn<second, first>},
    };
    // The list is static and shared, so it is cleared before this set records into it.
    s_createdSeeing.clear();
    WindowSet set(table);
    QCOMPARE(s_createdSeeing, (QStringList{"First sees Second: no", "Second sees First: yes"}));
    QCOMPARE(set.designedNames(), (QStringList{"First", "Second"}));
    // The main window is the window built from the first row.
    QCOMPARE(set.mainWindow()->objectName(), "First");
    // An unbuilt row leaves nothing to find by its name.
    QVERIFY(!aos::windows::instance(u"NotBuilt"));
}

void TestWindowSet::showNonModalShowsTheStartUpInstanceOrNothingWhileNotBuilt()
{
    const WindowClass table[] = {{first, recordingStandIn<first, second>}, {"NotBuilt", nullptr}};
    WindowSet set(table);
    // Asking to show a name that has no instance does nothing; the test passes if this returns
    // normally.
    aos::windows::showNonModal(u"NotBuilt");
    aos::windows::showNonModal(u"First");
    QVERIFY(set.find(u"First")->isVisible());
    aos::windows::showNonModal(u"First"); // already shown: stays the one window
    QVERIFY(set.find(u"First")->isVisible());
}

// The designed control names are what the system and its users' tools find controls by; the
// members that hold the controls carry descriptive names. Each row ties one to the other, for
// the controls reached by name elsewhere and the ones that drive each window.
void TestWindowSet::controlsKeepTheirDesignedNames_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<ControlOf>("member");

    // Tags rows as "window.control", for example "TForm1.Label5".
    const auto row = [](const char *window, const char *control, const ControlOf &member) {
        QTest::addRow("%s.%s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << member;
    };
    row("TForm1", "Label5", member(&TitleWindow::clockLabel));
    row("TForm1", "Image2", member(&TitleWindow::reloadCaptionsPicture));
    row("TForm1", "Image3", member(&TitleWindow::generalHelpPicture));
    row("TForm1", "Image4", member(&TitleWindow::referencePicture));
    row("TForm1", "Panel20", member(&TitleWindow::makerLabel));
    row("TForm1", "SpeedButton1", member(&TitleWindow::startButton));
    row("TForm1", "Timer1", member(&TitleWindow::clockTimer));
    row("Tukraine_dialog", "N4", member(&MainMenuWindow::trainingAction));
    row("Tukraine_dialog", "N6", member(&MainMenuWindow::knowledgeControlAction));
    row("Tukraine_dialog", "N2", member(&MainMenuWindow::resultsAction));
    row("Tukraine_dialog", "N3", member(&MainMenuWindow::referenceAction));
    row("Tukraine_dialog", "Image3", member(&MainMenuWindow::trainingPicture));
    row("Tukraine_dialog", "Image4", member(&MainMenuWindow::knowledgeControlPicture));
    row("Tukraine_dialog", "Image5", member(&MainMenuWindow::resultsPicture));
    row("Tukraine_dialog", "BitBtn4", member(&MainMenuWindow::helpButton));
    row("TForm2", "StringGrid1", member(&QuestionListWindow::questionGrid));
    row("TForm2", "BitBtn2", member(&QuestionListWindow::answerButton));
    row("TForm2", "Edit1", member(&QuestionListWindow::examineeNameEdit));
    row("TForm2", "Label8", member(&QuestionListWindow::examRelayLabel));
    row("TForm2", "Label15", member(&QuestionListWindow::modeLabel));
    row("TBasic_Dialog6", "Memo1", member(&SixOptionQuestionWindow::questionText));
    row("TBasic_Dialog6", "OKBtn", member(&SixOptionQuestionWindow::answerButton));
    row("TBasic_Dialog6", "CancelBtn", member(&SixOptionQuestionWindow::finishButton));
    row("TBasic_Dialog6", "Label5", member(&SixOptionQuestionWindow::firstKeyLabel));
    row("TBasic_Dialog6", "Label6", member(&SixOptionQuestionWindow::statusLabel));
    row("TPasswordDlg", "Password", member(&ExamPasswordWindow::passwordEdit));
    row("TPasswordDlg", "OKBtn", member(&ExamPasswordWindow::enterButton));
    row("TPasswordDlg1", "BitBtn3", member(&ResultsPasswordWindow::enterButton));
    row("TForm5", "BitBtn1", member(&ContinueWindow::continueButton));
    row("TForm5", "Label14", member(&ContinueWindow::handedOverLabel));
    row("TForm5", "Timer2", member(&ContinueWindow::progressTimer));
    row("TForm6", "Memo1", member(&ResultsWindow::reportView));
    row("TForm7", "Panel1", member(&TrainingRuleSetWindow::safetyRulesBand));
    row("TForm7", "Panel2", member(&TrainingRuleSetWindow::operatingRulesBand));
    row("TForm8", "Image1", member(&ReferenceWindow::contactPicture));
    row("TForm12", "BitBtn1", member(&TrainingCategoryWindow::bouButton));
    row("TForm12", "BitBtn6", member(&TrainingCategoryWindow::engineerButton));
    row("TForm17", "BitBtn1", member(&ExamCategoryWindow::bouButton));
    row("TForm18", "Edit2", member(&ExamRuleSetWindow::safetyCountEdit));
    row("TForm18", "BitBtn1", member(&ExamRuleSetWindow::safetyRulesButton));
    row("TForm19", "StringGrid1", member(&ExamineeWindow::staffGrid));
    row("TForm19", "BitBtn1", member(&ExamineeWindow::continueButton));
    row("THelp_g", "RichEdit1", member(&GeneralHelpWindow::helpText));
    row("TForm24", "BitBtn1", member(&BouSystemWindow::bouQuestionsButton));
    row("TForm24", "BitBtn3", member(&BouSystemWindow::aouQuestionsButton));
    row("Tform25", "N1", member(&FilterExerciseWindow::filteringAction));
    row("Tform25", "Schema", member(&FilterExerciseWindow::diagramPanel));
    row("Tform25", "line_U3", member(&FilterExerciseWindow::inletRiserLowerPipe));
    row("Tform25", "Na1", member(&FilterExerciseWindow::na1Valve));
    row("Tform25", "Timer1", member(&FilterExerciseWindow::valveMovementTimer));
    row("TForm15", "BitBtn1", member(&ExerciseAlertWindow::closeButton));
    // TControl_Dialog's instance is read through SixOptionExamWindow members.
    row("TControl_Dialog", "Memo1", member(&SixOptionExamWindow::questionText));
    row("TControl_Dialog", "Label6", member(&SixOptionExamWindow::markLabel));
    row("TControl_Dialog", "Edit1", member(&SixOptionExamWindow::examineeNameEdit));
}

void TestWindowSet::controlsKeepTheirDesignedNames()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(ControlOf, member);

    // Takes the missing-file reports that building the set raises, as the start-up test records
    // them.
    aos::test::RecordingInteraction user;
    // Each row builds a fresh set and looks the window up by its designed name.
    WindowSet set;
    QWidget *instance = set.find(window);
    QVERIFY(instance);
    const QObject *held = member(instance);
    QVERIFY(held);
    QCOMPARE(held->objectName(), control);
    // findChildren searches the whole subtree by name. Several children may share a name, so the
    // test asks only that the member's object is among them, which shows it belongs to this
    // window.
    const QList<QObject *> named = instance->findChildren<QObject *>(control);
    QVERIFY2(named.contains(const_cast<QObject *>(held)), "the control is not the window's own");
}

// A hidden window has no menu bar yet; shown, it has its menus at the top.
void TestWindowSet::menuBarsAreMadeAsTheirWindowIsFirstShown_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("entries");

    // Rows are tagged by window name alone, so there is one row per window.
    const auto row = [](const char *window, const char *bar, const char *entries) {
        QTest::newRow(window) << QString::fromLatin1(window) << QString::fromLatin1(bar)
                              << QString::fromLatin1(entries);
    };
    // Entries use entriesOf's format: action names, with a submenu's entries in brackets after its
    // name.
    row("Tukraine_dialog", "MainMenu1", "N1[N4 N6 N7] N2 N3");
    row("TForm6", "menuBar", "archiveMenu[archiveAction analysisAction] gradeMenu[passMarkAction]");
    row("Tform25", "MainMenu1", "N1 N2 N3 N4[N5[N11 N21 N51 N101 N301]]");
}

void TestWindowSet::menuBarsAreMadeAsTheirWindowIsFirstShown()
{
    QFETCH(QString, window);
    QFETCH(QString, bar);
    QFETCH(QString, entries);

    aos::test::RecordingInteraction user;
    WindowSet set;
    QWidget *instance = set.find(window);
    QVERIFY(instance);
    // While hidden, the window has no QMenuBar child at all, under any name.
    QVERIFY(!instance->findChild<QMenuBar *>());

    // Showing the window is what makes the menu bar; the checks below need it laid out at the
    // window's top.
    instance->show();
    const auto *menuBar = instance->findChild<QMenuBar *>(bar);
    QVERIFY(menuBar);
    QVERIFY(menuBar->isVisible());
    QCOMPARE(menuBar->y(), 0);
    QVERIFY(menuBar->height() > 0);
    QCOMPARE(entriesOf(menuBar), entries);
    instance->hide();
}

// Texts are measured as panels are added; a hidden window's wait, and a later text is kept.
void TestWindowSet::statusPanelsTakeTheirFirstTextsAsTheirWindowIsFirstShown()
{
    // A bare host widget, independent of any WindowSet, so only StatusPanels behaviour is checked.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *panels = new aos::StatusPanels(&window);
    layout->addWidget(panels);
    panels->addPanel(100, Qt::AlignLeft, QStringLiteral("Первая"));
    panels->addPanel(100, Qt::AlignLeft, QStringLiteral("Вторая"));
    // The third panel gets no text, and its label must stay empty after showing.
    panels->addPanel(100);
    // Replacing a text before the first show must keep the replacement, not the text given to
    // addPanel.
    panels->setPanelText(1, QStringLiteral("Заменена"));
    const QList<QLabel *> labels = panels->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 3);
    // While hidden, labels stay empty, yet panelText already returns the stored texts.
    QCOMPARE(labels[0]->text(), QString());
    QCOMPARE(panels->panelText(0), "Первая");
    QCOMPARE(panels->panelText(1), "Заменена");

    // The first show moves the stored texts into the labels.
    window.show();
    QCOMPARE(labels[0]->text(), "Первая");
    QCOMPARE(labels[1]->text(), "Заменена");
    QCOMPARE(labels[2]->text(), QString());
    // The first label's width must be at least what its text needs.
    QVERIFY(labels[0]->width() >= labels[0]->sizeHint().width());
}

// Asking for a metric-compatible face by its own name must not change which face is drawn.
void TestWindowSet::designedFontsGetTheFacesFontconfigChoosesForThem_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("style");

    // Four families in two styles each give eight rows, tagged like "Arial" and "Arial bold
    // italic".
    for (const char *family : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
        QTest::addRow("%s", family) << QString::fromLatin1(family) << int(aos::form::Regular);
        QTest::addRow("%s bold italic", family)
            << QString::fromLatin1(family) << int(aos::form::Bold | aos::form::Italic);
    }
}

void TestWindowSet::designedFontsGetTheFacesFontconfigChoosesForThem()
{
    QFETCH(QString, family);
    QFETCH(int, style);

    const QFont designed = aos::form::font(family, 16, style);
    // The plain request for the family copies the designed font's style hint, 16 px size and the
    // bold and italic bits from style.
    QFont asked(family);
    asked.setStyleHint(designed.styleHint());
    asked.setPixelSize(16);
    asked.setBold(style & aos::form::Bold);
    asked.setItalic(style & aos::form::Italic);
    // QFontInfo reports the face actually resolved for a font. Family, style name and pixel size
    // must match between the two fonts.
    const QFontInfo drawn(designed);
    const QFontInfo chosen(asked);
    QCOMPARE(drawn.family(), chosen.family());
    QCOMPARE(drawn.styleName(), chosen.styleName());
    QCOMPARE(drawn.pixelSize(), chosen.pixelSize());
}

AOS_TEST_MAIN(TestWindowSet)
#include "tst_windowset.moc"
