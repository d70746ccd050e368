/*
 * Shows help.rtf in a read-only rich-text view inside an InfoWindow. The constructor builds the
 * fixed 600×420 view and the close button, then loads the file. Each load and each showing scroll
 * back to the top left through showFromTheStart.
 */
#include "help/generalhelpwindow.h"

#include "platform/interaction.h"
#include "platform/rtfreader.h"
#include "widgets/formkit.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace aos {

GeneralHelpWindow::GeneralHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp_g"), QStringLiteral("Help_g"))
{
    form::setBackground(this, QColor(128, 0, 128));
    // helpText must be set before loadHelpFile, which the constructor calls last.
    helpText = form::named(new QTextEdit(this), QLatin1StringView("RichEdit1"));
    helpText->setReadOnly(true);
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Paragraphs wrap to the view; the scroll bars serve long pictures and tables.
    helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    helpText->setLineWrapMode(QTextEdit::WidgetWidth);
    helpText->setFixedSize(600, 420);
    QPalette palette = helpText->palette();
    palette.setColor(QPalette::Base, QColor(128, 255, 255));
    helpText->setPalette(palette);
    content()->addWidget(helpText);

    setCloseButton(textButton(QStringLiteral("Выход"), u"exit"), QLatin1StringView("BitBtn1"));

    loadHelpFile();
}

void GeneralHelpWindow::loadHelpFile()
{
    // A missing help file is reported, and the window still opens, empty.
    runReportingErrors([this] { loadRtfFile(QStringLiteral("help.rtf"), helpText->document()); });
    // Runs after the load even when it failed, so an empty view also starts at the top.
    showFromTheStart();
}

void GeneralHelpWindow::showFromTheStart()
{
    helpText->moveCursor(QTextCursor::Start);
    // The bars are reset as well as the cursor, so a view left scrolled right or down comes back
    // to the origin.
    helpText->horizontalScrollBar()->setValue(0);
    helpText->verticalScrollBar()->setValue(0);
}

void GeneralHelpWindow::showEvent(QShowEvent *event)
{
    InfoWindow::showEvent(event);
    showFromTheStart();
}

} // namespace aos
