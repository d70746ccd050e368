#pragma once

#include <QHash>
#include <QStatusBar>

class QLabel;

namespace aos {

// A status bar divided into panels of designed widths, numbered from 0 left to right. A panel
// widens when its text needs more room. Placed last in its window's layout, it sits on the
// window's lower edge.
class StatusPanels : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusPanels(QWidget *parent = nullptr);

    void addPanel(int width, Qt::Alignment alignment = Qt::AlignLeft, const QString &text = {});
    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QLabel *> m_panels;
    QHash<QLabel *, QString> m_unshownTexts; // until the window is first shown
};

} // namespace aos
