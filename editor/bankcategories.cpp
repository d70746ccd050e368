#include "editor/bankcategories.h"

namespace aos::editor {

QList<BankCategory> bankCategories()
{
    using namespace Qt::StringLiterals;
    return {
        {u"Правила техники безопасности"_s, u"ptb.txt"_s},
        {u"ПТЭ БОУ"_s, u"bou.txt"_s},
        {u"ПТЭ АОУ"_s, u"aoy.txt"_s},
        {u"ХВО II группы"_s, u"xvo2.txt"_s},
        {u"ХВО III группы"_s, u"xvo3.txt"_s},
        {u"Предочистка"_s, u"pred.txt"_s},
        {u"Начальник смены ХЦ"_s, u"head.txt"_s},
        {u"Инженер ХЦ"_s, u"engineer.txt"_s},
    };
}

} // namespace aos::editor
