#pragma once

#include "platform/safefile.h"
#include "platform/textfile.h"

#include <QString>

namespace aos::bench {

// Writes a bank of `questions` records of the dialog type `type` with `options` option
// texts each, as a hand-made bank of that size would look.
inline void writeSampleBank(const QString &fileName, int questions, QStringView type, int options)
{
    TextLines writer;
    writer.add(QString::number(questions));
    for (int k = 1; k <= questions; ++k) {
        writer.add(QStringLiteral("Вопрос %1: какое давление допускается в корпусе Na-катионитного "
                                  "фильтра при взрыхлении?")
                       .arg(k));
        writer.add(type);
        writer.add(u"2 0 0");
        for (int slot = 1; slot <= 8; ++slot) {
            writer.add(slot <= options
                           ? QStringLiteral("Вариант ответа %1 на вопрос %2, не длиннее одной строки").arg(slot).arg(k)
                           : QString());
        }
    }
    safefile::replace(fileName, writer.bytes());
}

} // namespace aos::bench
