#include "help/generalhelpwindow.h"

#include "app/formkit.h"
#include "platform/interaction.h"
#include "platform/rtfreader.h"

#include <QAbstractButton>
#include <QTextEdit>
#include <QVBoxLayout>

GeneralHelpWindow::GeneralHelpWindow(QWidget *owner)
    : InfoWindow(owner, QLatin1StringView("THelp_g"), QStringLiteral("Help_g"))
{
    aos::form::setBackground(this, QColor(128, 0, 128));
    helpText = aos::form::named(new QTextEdit(this), QLatin1StringView("RichEdit1"));
    helpText->setReadOnly(true);
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText->setLineWrapMode(QTextEdit::NoWrap);
    helpText->setFixedSize(600, 420);
    QPalette palette = helpText->palette();
    palette.setColor(QPalette::Base, QColor(128, 255, 255));
    helpText->setPalette(palette);
    content()->addWidget(helpText);

    setCloseButton(textButton(QStringLiteral("Выход"), u"exit"), QLatin1StringView("BitBtn1"), Escape::Ignored);

    loadHelpFile();
}

void GeneralHelpWindow::loadHelpFile()
{
    // A missing help file is reported, and the window still opens, empty.
    aos::runReportingErrors([this] { aos::loadRtfFile(QStringLiteral("help.rtf"), helpText->document()); });
}
