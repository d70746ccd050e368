#pragma once

#include "archive/examrecord.h"

#include <QDateTime>
#include <QStringList>

namespace aos::bench {

// Answer k of a sample exam: four options, the first right, every fourth answer right.
inline archive::ArchivedAnswer sampleArchivedAnswer(int k, const QDateTime &at = {})
{
    const QStringList options{QStringLiteral("Открыть дренаж"), QStringLiteral("Закрыть вход"),
                              QStringLiteral("Вызвать мастера смены"), QStringLiteral("Ничего не делать")};
    return {{QStringLiteral("10:15:00"),
             QStringLiteral("Вопрос %1: что делают при проскоке жёсткости за Na-катионитным фильтром?").arg(k),
             options[k % 4],
             {options[0]},
             k % 4 ? QStringLiteral("Ошибка") : QStringLiteral("Верно")},
            options,
            SlotContent::OptionText,
            at};
}

} // namespace aos::bench
