#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace aos::exercise {

// The line (from 1) on which each value of a well-formed JSON text begins, by its path:
// "" for the root, "modes[0].stages[2].passWhen" and so on. QJsonDocument keeps no
// positions; messages about a field need them.
QHash<QString, int> jsonValueLines(const QByteArray &json);

// The line (from 1) of a byte offset into `text`.
int lineAt(const QByteArray &text, qsizetype offset);

} // namespace aos::exercise
