#include "app/titlewindow.h"
#include "app/mainmenuwindow.h"
#include "app/windowset.h"
#include "help/mainmenuhelpwindow.h"
#include "support/recordinginteraction.h"
#include "support/testmain.h"

#include <QTest>
#include <QWidget>

using aos::windows::WindowClass;
using aos::windows::WindowSet;

namespace {

QStringList s_createdSeeing; // what each stand-in saw of the set when it was created

template<const char *name, const char *earlier>
QWidget *recordingStandIn()
{
    s_createdSeeing.append(QStringLiteral("%1 sees %2: %3")
                               .arg(QLatin1String(name), QLatin1String(earlier))
                               .arg(aos::windows::instance(QString::fromLatin1(earlier)) ? "yes" : "no"));
    auto *window = new QWidget;
    window->setObjectName(QLatin1String(name));
    return window;
}

constexpr char first[] = "First";
constexpr char second[] = "Second";

} // namespace

class TestWindowSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableListsEveryWindowClassInStartUpOrder();
    void startUpCreatesEveryBuiltClassHiddenInOrder();
    void laterWindowsReachEarlierOnesWhenCreated();
    void showNonModalShowsTheStartUpInstanceOrNothingWhileNotBuilt();
};

void TestWindowSet::tableListsEveryWindowClassInStartUpOrder()
{
    const QStringList expected = {
        "TForm1", "Tukraine_dialog", "TForm2", "TBasic_Dialog6", "TPasswordDlg", "TForm5", "TForm6", "TForm7",
        "TForm8", "TForm12", "TPasswordDlg1", "THelp1", "THelp2", "TForm17", "TForm18", "TForm19", "THelp3",
        "THelp4", "THelp5", "TForm9", "THelp_g", "TForm24", "Tform25", "TForm15", "TBasic_Dialog8", "TAboutUs",
        "TBasic_Dialog3", "TBasic_Dialog4", "TBasic_Dialog3_short", "TPicture_Dialog3", "TControl_Dialog",
        "TControl_dialog8", "TControl_Dialog4", "TControl_Dialog3", "TControl_Dialog3_short",
        "TPicture_Dialog3_control", "TBasic_Dialog6_multy", "TForm37", "TBasic_Dialog6_equation",
    };
    QStringList names;
    for (const WindowClass &row : aos::windows::startupTable())
        names.append(QLatin1String(row.className));
    QCOMPARE(names, expected);
}

void TestWindowSet::startUpCreatesEveryBuiltClassHiddenInOrder()
{
    aos::test::RecordingInteraction user; // THelp_g reports the missing help file
    QStringList built;
    for (const WindowClass &row : aos::windows::startupTable()) {
        if (row.create)
            built.append(QLatin1String(row.className));
    }
    {
        WindowSet set;
        QCOMPARE(set.classNames(), built);
        QCOMPARE(built.size(), 39);
        for (const QString &name : built) {
            QWidget *window = set.find(name);
            QVERIFY2(window, qPrintable(name));
            QCOMPARE(window->objectName(), name);
            QCOMPARE(aos::windows::instance(*window->metaObject()), window);
            QVERIFY(!window->isVisible());
            QCOMPARE(aos::windows::instance(name), window);
        }
        QCOMPARE(set.mainWindow(), aos::windows::instance<TitleWindow>());
        QCOMPARE(aos::windows::instance<MainMenuHelpWindow>(), set.find(u"THelp1"));
        QVERIFY(aos::windows::instance<MainMenuWindow>());
        // In an empty working directory the help text and the picture exam window's blank
        // picture are missing: each is reported once, and the windows are made all the same.
        QCOMPARE(user.errors, (QStringList{"Cannot open file help.rtf", "Cannot open file clean.bmp"}));
    }
    QVERIFY(!aos::windows::instance<TitleWindow>());
}

void TestWindowSet::laterWindowsReachEarlierOnesWhenCreated()
{
    const WindowClass table[] = {
        {first, recordingStandIn<first, second>},
        {"NotBuilt", nullptr},
        {second, recordingStandIn<second, first>},
    };
    s_createdSeeing.clear();
    WindowSet set(table);
    QCOMPARE(s_createdSeeing, (QStringList{"First sees Second: no", "Second sees First: yes"}));
    QCOMPARE(set.classNames(), (QStringList{"First", "Second"}));
    QCOMPARE(set.mainWindow()->objectName(), "First");
    QVERIFY(!aos::windows::instance(u"NotBuilt"));
}

void TestWindowSet::showNonModalShowsTheStartUpInstanceOrNothingWhileNotBuilt()
{
    const WindowClass table[] = {{first, recordingStandIn<first, second>}, {"NotBuilt", nullptr}};
    WindowSet set(table);
    aos::windows::showNonModal(u"NotBuilt");
    aos::windows::showNonModal(u"First");
    QVERIFY(set.find(u"First")->isVisible());
    aos::windows::showNonModal(u"First"); // already shown: stays the one window
    QVERIFY(set.find(u"First")->isVisible());
}

AOS_TEST_MAIN(TestWindowSet)
#include "tst_windowset.moc"
