#include "exchange/convertcommand.h"

#include "exchange/conversion.h"
#include "platform/apperror.h"
#include "platform/programinfo.h"

#include <QDir>

#include <QTextStream>

namespace aos::exchange {
namespace {

const QString kUsage = QStringLiteral(R"(Использование: aos-convert ВХОДНОЙ_ФАЙЛ ВЫХОДНОЙ_ФАЙЛ

Переводит вопросы между банком вопросов и форматами учебных платформ. Формат
определяется по расширению: .txt — банк вопросов (кодовая страница 1251),
.gift — GIFT, .xml — Moodle XML (оба в UTF-8).

Вопросы с одним и с несколькими верными ответами становятся вопросами
с выбором ответа. Рисунки вариантов вкладываются в файл Moodle XML и
упоминаются по имени в GIFT; формулы переводятся в HTML с индексами.
Вопросы, которых банк не вмещает (числовые, на соответствие, эссе, больше
восьми вариантов, больше трёх верных ответов), перечисляются и пропускаются.
Знаки, которых нет в кодовой странице 1251, перечисляются, и банк не пишется.

  --help    показать эту справку
  --version показать версию программы

Код выхода: 0 — переведены все вопросы, 1 — часть вопросов пропущена,
2 — ничего не записано.
)");

} // namespace

int runConvertCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << kUsage << '\n' << programinfo::whereText(QDir::currentPath());
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        out << programinfo::versionLine(u"aos-convert");
        return 0;
    }
    if (arguments.size() != 2) {
        err << "aos-convert: нужны два файла, входной и выходной\n\n" << kUsage;
        return 2;
    }
    try {
        const ConversionReport report = convert(arguments[0], arguments[1]);
        for (const QString &line : reportLines(report))
            out << line << '\n';
        return report.skipped.isEmpty() ? 0 : 1;
    } catch (const AppError &error) {
        err << "aos-convert: " << error.text() << '\n';
        return 2;
    }
}

} // namespace aos::exchange
