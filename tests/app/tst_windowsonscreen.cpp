#include "app/windowset.h"
#include "support/screenshots.h"
#include "support/testmain.h"
#include "support/workingdirectory.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

using namespace aos;
using aos::test::WorkingDirectory;

namespace {

// The texts of `window` that do not fit the labels and buttons showing them, as
// "name: text" lines. Labels that wrap or are kept hidden are left out.
QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty()
            || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            continue;
        const QString text = label->text().split(u'\n').first();
        const int needed = label->fontMetrics().horizontalAdvance(text);
        if (needed > label->contentsRect().width() + 1)
            clipped << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                           .arg(label->objectName(), text)
                           .arg(needed)
                           .arg(label->contentsRect().width());
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int needed = button->fontMetrics().horizontalAdvance(button->text().remove(u'&')) + icon;
        if (needed > button->width() - 4)
            clipped << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                           .arg(button->objectName(), button->text())
                           .arg(needed)
                           .arg(button->width());
    }
    // Status panels side by side, each within its bar.
    for (QStatusBar *bar : window->findChildren<QStatusBar *>()) {
        QList<QLabel *> panels = bar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < panels.size(); ++i) {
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
    void everyTextFits_data();
    void everyTextFits();
    void opensFullyOnScreen_data();
    void opensFullyOnScreen();
    void statusBarsCloseTheWindow_data();
    void statusBarsCloseTheWindow();

private:
    std::unique_ptr<WorkingDirectory> m_directory;
    std::unique_ptr<windows::WindowSet> m_windows;
};

void TestWindowsOnScreen::initTestCase()
{
    // The sample working directory: the windows fill themselves from its files.
    m_directory = std::make_unique<WorkingDirectory>();
    for (const QString &name : QDir(AOS_DATA_DIR).entryList(QDir::Files))
        QFile::copy(QStringLiteral(AOS_DATA_DIR "/") + name, m_directory->path() + '/' + name);
    m_windows = std::make_unique<windows::WindowSet>();
}

void TestWindowsOnScreen::everyTextFits_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &name : m_windows->designedNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowsOnScreen::everyTextFits()
{
    QFETCH(QString, window);
    QWidget *shown = windows::instance(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    test::saveScreenshot(shown, window);
    const QStringList clipped = clippedTexts(shown);
    shown->hide();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u"; ")));
}

void TestWindowsOnScreen::opensFullyOnScreen_data()
{
    everyTextFits_data();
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
    QVERIFY2(fits ? screen.contains(frame) : screen.contains(frame.topLeft()),
             qPrintable(QStringLiteral("%1,%2 %3×%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}

void TestWindowsOnScreen::statusBarsCloseTheWindow_data()
{
    everyTextFits_data();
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
    for (const int gap : gaps)
        QVERIFY2(gap <= 2, qPrintable(QString::number(gap)));
}

AOS_TEST_MAIN(TestWindowsOnScreen)
#include "tst_windowsonscreen.moc"
