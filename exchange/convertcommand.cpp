#include "exchange/convertcommand.h"

#include "exchange/conversion.h"
#include "platform/apperror.h"
#include "platform/programinfo.h"

#include <QDir>

#include <QTextStream>

namespace aos::exchange {
namespace {

const QString kUsage = QStringLiteral(R"(Использование: aos-convert [--replace] ВХОДНОЙ_ФАЙЛ ВЫХОДНОЙ_ФАЙЛ

Переводит вопросы между банком вопросов и форматами учебных платформ. Формат
определяется по расширению: .txt — банк вопросов (кодовая страница 1251),
.gift — GIFT, .xml — Moodle XML (оба в UTF-8; файл GIFT не в UTF-8
читается как текст в кодовой странице 1251, о чём говорится в отчёте).

Вопросы с одним и с несколькими верными ответами становятся вопросами
с выбором ответа. Рисунки вариантов вкладываются в файл Moodle XML и
упоминаются по имени в GIFT; формулы переводятся в HTML с индексами, а
формула с рисунком вкладывается в Moodle XML рисунком и в GIFT не переводится
(её вопрос перечисляется как пропущенный).
Вопросы, которых банк не вмещает (числовые, на соответствие, эссе, больше
восьми вариантов, больше трёх верных ответов), перечисляются и пропускаются.
Вопрос, взятый не совсем так, как он записан (вариант с частичным весом,
убранная ссылка или звук), перечисляется с пояснением. Знаки, которых нет
в кодовой странице 1251, перечисляются, и банк не пишется.

  --replace  заменить знаки, которых нет в кодовой странице 1251, близкими:
             индексы (H₂SO₄) — цифрами, латинские буквы с надстрочными
             знаками (é) — простыми, прочие кавычки, тире и пробелы — своими
             из кодовой страницы; каждая замена перечисляется с вопросом
  --help     показать эту справку
  --version  показать версию программы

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
    QStringList files = arguments;
    ConversionOptions options;
    options.replaceCharacters = files.removeAll(QStringLiteral("--replace")) > 0;
    if (files.size() != 2) {
        err << "aos-convert: нужны два файла, входной и выходной\n\n" << kUsage;
        return 2;
    }
    try {
        const ConversionReport report = convert(files[0], files[1], options);
        for (const QString &line : reportLines(report))
            out << line << '\n';
        return report.skipped.isEmpty() ? 0 : 1;
    } catch (const UnencodableCharacters &error) {
        err << "aos-convert: " << error.text() << '\n';
        if (!options.replaceCharacters)
            err << "Знаки, у которых есть близкая замена (индексы, латинские буквы с надстрочными знаками, "
                   "прочие кавычки, тире и пробелы), заменит ключ --replace.\n";
        return 2;
    } catch (const AppError &error) {
        err << "aos-convert: " << error.text() << '\n';
        return 2;
    }
}

} // namespace aos::exchange
