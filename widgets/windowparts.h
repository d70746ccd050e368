#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

class QPushButton;
class QLabel;
class QWidget;

// Controls that the knowledge-control windows share.
namespace aos::controlparts {

// A button with a caption, a hint and an optional glyph (see artwork::glyph()).
QPushButton *button(QWidget *parent, QLatin1StringView name, const QString &caption, const QString &hint = {},
                    QStringView glyph = {});

// A label that carries a value from window to window: present, but hidden and in the
// windows' silver, so that it is never seen.
QLabel *hiddenLabel(QWidget *parent, QLatin1StringView name, const QString &caption = {});

// A heading label: Arial 19 px bold, navy.
QLabel *heading(QWidget *parent, QLatin1StringView name, const QString &text);

} // namespace aos::controlparts
