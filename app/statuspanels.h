#pragma once

#include <QStatusBar>

class QLabel;

namespace aos {

// A status bar divided into panels of fixed widths, numbered from 0 left to right.
class StatusPanels : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusPanels(QWidget *parent = nullptr);

    void addPanel(int width, Qt::Alignment alignment = Qt::AlignLeft, const QString &text = {});
    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;

private:
    QList<QLabel *> m_panels;
};

} // namespace aos
