/*
 * Styles a later window so that it matches the designed ones. applyDesignedLook() sets the silver
 * background at once and defers styleControls() until the window is polished, by which time all
 * its controls exist. styleControls() walks the window's children: push buttons get bold 15-point
 * Arial, a 34-pixel minimum height and, if they have no icon, the glyph that glyphFor() picks by
 * caption. Tool bar buttons get the same font, while labels and check and radio boxes get 14-point
 * Arial.
 */
#include "widgets/designedlook.h"

#include "widgets/artwork.h"
#include "widgets/formkit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace aos::form {
namespace {

const QColor kSilver(192, 192, 192);

// The glyph of a button's role, told by its caption as the designed windows pair them.
QStringView glyphFor(const QAbstractButton *button)
{
    // Accelerator ampersands are dropped, so "&Закрыть" still matches "Закрыть".
    QString caption = button->text();
    caption.remove(u'&');
    struct Role
    {
        QStringView captionStart;
        QStringView glyph;
    };
    // Matching is by case-insensitive caption prefix and the first matching entry wins, so
    // "Закрыть окно" takes close.
    static constexpr Role roles[] = {
        {u"Закрыть", u"close"},    {u"Отмена", u"close"}, {u"Сохранить", u"drop"},   {u"Записать", u"drop"},
        {u"Выбранные в", u"drop"}, {u"Все в", u"drop"},   {u"Открыть", u"start"},    {u"Печать", u"mail"},
        {u"Помощь", u"help"},      {u"Справка", u"help"}, {u"Ввести", u"ok"},        {u"Применить", u"ok"},
        {u"Анализ", u"scheme"},    {u"Отчёт", u"mail"},   {u"Настройки", u"reload"}, {u"Остановить", u"close"},
        {u"Карточка", u"start"},
    };
    for (const Role &role : roles) {
        if (caption.startsWith(role.captionStart, Qt::CaseInsensitive))
            return role.glyph;
    }
    // An empty view means the caption has no role, and the caller then leaves the button without a
    // glyph.
    return {};
}

void styleControls(QWidget *window)
{
    const QFont buttonFont = font(QStringLiteral("Arial"), 15, Bold);
    const QFont textFont = font(QStringLiteral("Arial"), 14);
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        button->setFont(buttonFont);
        button->setMinimumHeight(34);
        // A button that already has an icon keeps it; only iconless buttons with a known role get
        // a glyph.
        if (const QStringView glyph = glyphFor(button); button->icon().isNull() && !glyph.isEmpty())
            button->setIcon(artwork::glyph(glyph));
    }
    // A tool bar's buttons read as the designed buttons do; its actions keep their icons.
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QToolButton *button : bar->findChildren<QToolButton *>())
            button->setFont(buttonFont);
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // A label given a font of its own keeps it.
        if (!label->testAttribute(Qt::WA_SetFont))
            label->setFont(textFont);
    }
    // Check and radio boxes are picked out from all abstract buttons, since push and tool buttons
    // were styled above.
    for (QAbstractButton *box : window->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(box) || qobject_cast<QRadioButton *>(box))
            box->setFont(textFont);
    }
}

} // namespace

void applyDesignedLook(QWidget *window)
{
    setBackground(window, kSilver);
    whenWindowPolished(window, [window] { styleControls(window); });
}

} // namespace aos::form
