/*
 * Builds a status bar from fixed-width, sunken label panels added left to right. The index given
 * to setPanelText and panelText is the order of addPanel calls and must be below the number of
 * panels added.
 */
#include "app/statuspanels.h"

#include <QLabel>

namespace aos {

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void StatusPanels::addPanel(int width, Qt::Alignment alignment, const QString &text)
{
    auto *panel = new QLabel(text, this);
    panel->setFixedWidth(width);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    addWidget(panel);
    m_panels.append(panel);
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    m_panels.at(index)->setText(text);
}

QString StatusPanels::panelText(int index) const
{
    return m_panels.at(index)->text();
}

} // namespace aos
