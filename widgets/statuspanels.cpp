#include "widgets/statuspanels.h"

#include "widgets/formkit.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace aos {

// Made without a parent, the bar first lays itself out in the application's font, which is
// loaded anyway, rather than in its window's. It has no size grip.
StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(nullptr)
{
    setSizeGripEnabled(false);
    setParent(parent);
}

void StatusPanels::addPanel(int width, Qt::Alignment alignment, const QString &text)
{
    auto *panel = new QLabel(this);
    // The designed width, or more when a text (a date in a long format) needs it.
    panel->setMinimumWidth(width);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panels.append(panel);
    addWidget(panel);
    if (text.isEmpty())
        return;
    // Measuring a text loads its font and shapes it, and the bar measures every panel as one is
    // added: a hidden window's panels get their first texts as the window is first shown.
    m_unshownTexts.insert(panel, text);
    if (m_unshownTexts.size() == 1)
        form::whenWindowPolished(this, [this] {
            for (auto waiting = m_unshownTexts.cbegin(); waiting != m_unshownTexts.cend(); ++waiting)
                waiting.key()->setText(waiting.value());
            m_unshownTexts.clear();
        });
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    QLabel *panel = m_panels.at(index);
    m_unshownTexts.remove(panel);
    panel->setText(text);
}

void StatusPanels::showEvent(QShowEvent *event)
{
    // Docked at the foot of its window, as a status bar is: the layout it ends keeps no
    // margin below it.
    if (auto *layout = qobject_cast<QBoxLayout *>(parentWidget() ? parentWidget()->layout() : nullptr);
        layout && layout->indexOf(this) == layout->count() - 1) {
        QMargins margins = layout->contentsMargins();
        margins.setBottom(0);
        layout->setContentsMargins(margins);
    }
    QStatusBar::showEvent(event);
}

QString StatusPanels::panelText(int index) const
{
    QLabel *panel = m_panels.at(index);
    return m_unshownTexts.value(panel, panel->text());
}

} // namespace aos
