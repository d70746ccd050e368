/*
 * Factory functions that build pre-styled controls for the knowledge-control windows. Each one
 * creates the widget under the given parent and passes it through form::named with the given name.
 * Then it applies fixed fonts, colours and sizes.
 */
#include "widgets/windowparts.h"

#include "widgets/artwork.h"
#include "widgets/formkit.h"

#include <QLabel>
#include <QPushButton>

namespace aos::controlparts {

QPushButton *button(QWidget *parent, QLatin1StringView name, const QString &caption, const QString &hint,
                    QStringView glyph)
{
    auto *result = form::named(new QPushButton(caption, parent), name);
    result->setToolTip(hint);
    // An empty glyph leaves the button without an icon.
    if (!glyph.isEmpty())
        result->setIcon(artwork::glyph(glyph));
    result->setFont(form::font(QStringLiteral("Arial"), 15, form::Bold));
    result->setMinimumHeight(34);
    // Without auto-default, a focused button does not also become the default button that Enter
    // triggers in a dialog.
    result->setAutoDefault(false);
    return result;
}

QLabel *hiddenLabel(QWidget *parent, QLatin1StringView name, const QString &caption)
{
    auto *label = form::named(new QLabel(caption, parent), name);
    form::setTextColour(label, QColor(192, 192, 192));
    label->hide();
    return label;
}

QLabel *heading(QWidget *parent, QLatin1StringView name, const QString &text)
{
    auto *label = form::named(new QLabel(text, parent), name);
    label->setFont(form::font(QStringLiteral("Arial"), 19, form::Bold));
    form::setTextColour(label, QColor(0, 0, 128));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace aos::controlparts
