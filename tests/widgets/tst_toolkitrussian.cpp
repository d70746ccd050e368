// The toolkit's own dialogs and menus, which the program opens but does not write, read Russian
// like the rest of it: the application object loads the toolkit's translations.

#include "support/screenshots.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

namespace {

// Collects the captions of the dialog's visible buttons with mnemonic ampersands removed, so
// "&Open" compares as "Open". Buttons without a caption, such as icon-only ones, are skipped.
QStringList buttonTexts(const QWidget *dialog)
{
    QStringList texts;
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text().remove(u'&');
    }
    return texts;
}

} // namespace

class ToolkitRussianTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogs_data();
    void dialogs();
    void textFieldContextMenu();
};

// Each row gives a dialog kind, the Russian captions that must appear on its buttons and the
// English ones that must not. The input row checks only "Отмена".
void ToolkitRussianTest::dialogs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("russian");
    QTest::addColumn<QStringList>("english");
    QTest::newRow("open file") << "open" << QStringList{"Открыть", "Отмена"} << QStringList{"Open", "Cancel"};
    QTest::newRow("save file") << "save" << QStringList{"Сохранить", "Отмена"} << QStringList{"Save", "Cancel"};
    QTest::newRow("print") << "print" << QStringList{"Печать", "Отмена"} << QStringList{"Print", "Cancel"};
    QTest::newRow("input") << "input" << QStringList{"Отмена"} << QStringList{"Cancel"};
}

void ToolkitRussianTest::dialogs()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, russian);
    QFETCH(QStringList, english);

    // The program opens the toolkit's own dialogs (not the desktop's), as under a bare window manager.
    QPrinter printer;
    // Declared after the printer, so the print dialog is destroyed before the printer whose
    // address it was built on.
    std::unique_ptr<QDialog> dialog;
    if (kind == u"open" || kind == u"save") {
        auto *files = new QFileDialog(nullptr, QStringLiteral("Открыть банк вопросов"));
        // Without this option the toolkit may hand the job to a native dialog, whose buttons are
        // not child widgets that findChildren could see.
        files->setOption(QFileDialog::DontUseNativeDialog);
        // One dialog class serves both rows; the accept mode alone decides whether its accept
        // button reads open or save.
        files->setAcceptMode(kind == u"open" ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.reset(files);
    } else if (kind == u"print") {
        dialog = std::make_unique<QPrintDialog>(&printer);
    } else {
        auto *input = new QInputDialog;
        input->setLabelText(QStringLiteral("Проходной балл, %:"));
        dialog.reset(input);
    }
    dialog->show();
    // Buttons count as visible only once the window is shown, and the screenshot needs the window
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    aos::test::saveScreenshot(dialog.get(), u"toolkit-" + kind);

    const QStringList texts = buttonTexts(dialog.get());
    for (const QString &word : russian)
        QVERIFY2(texts.contains(word), qPrintable(texts.join(u" | ")));
    for (const QString &word : english)
        QVERIFY2(!texts.contains(word), qPrintable(texts.join(u" | ")));
}

void ToolkitRussianTest::textFieldContextMenu()
{
    QLineEdit field(QStringLiteral("Иванов"));
    field.selectAll();
    // The menu returned by createStandardContextMenu belongs to the caller, so the unique_ptr
    // deletes it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().remove(u'&').section(u'\t', 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("Копировать")), qPrintable(texts.join(u" | ")));
    QVERIFY2(texts.contains(QStringLiteral("Вставить")), qPrintable(texts.join(u" | ")));
    QVERIFY2(!texts.contains(QStringLiteral("Copy")), qPrintable(texts.join(u" | ")));
    // Popped up at the corner only so that it can be photographed.
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    aos::test::saveScreenshot(menu.get(), QStringLiteral("toolkit-context-menu"));
}

AOS_TEST_MAIN(ToolkitRussianTest)
#include "tst_toolkitrussian.moc"
