/*
 * Builds a help window that shows help.rtf in a read-only text view. Lines do not wrap, and both
 * scroll bars are always shown. The file is loaded by FormCreate at the end of construction.
 */
#include "help/thelp_g.h"

#include "app/formkit.h"
#include "platform/interaction.h"
#include "platform/rtfreader.h"

#include <QAbstractButton>
#include <QTextEdit>
#include <QVBoxLayout>

THelp_g::THelp_g(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp_g"), QStringLiteral("Help_g"))
{
    aos::form::setBackground(this, QColor(128, 0, 128));
    RichEdit1 = aos::form::named(new QTextEdit(this), QLatin1StringView("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With NoWrap, long lines scroll sideways under the always-shown horizontal bar.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setFixedSize(600, 420);
    QPalette palette = RichEdit1->palette();
    palette.setColor(QPalette::Base, QColor(128, 255, 255));
    RichEdit1->setPalette(palette);
    content()->addWidget(RichEdit1);

    setCloseButton(textButton(QStringLiteral("Выход"), u"exit"), QLatin1StringView("BitBtn1"), Escape::Ignored);

    FormCreate();
}

// Called once, from the end of the constructor; RichEdit1 must be set before it runs.
void THelp_g::FormCreate()
{
    // A missing help file is reported, and the window still opens, empty.
    aos::runReportingErrors([this] { aos::loadRtfFile(QStringLiteral("help.rtf"), RichEdit1->document()); });
}
