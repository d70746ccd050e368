#include "bank/checkcommand.h"

#include "bank/bankcheck.h"

#include <QTextStream>

namespace aos {
namespace {

const QString kUsage = QStringLiteral(R"(Использование: aos-check [--exam] ФАЙЛ...

Проверяет банки вопросов и списки персонала, подготовленные вручную, и сообщает
о каждой ошибке с именем файла и номером строки: файл не читается, концы строк
без CR, число вопросов не совпадает с записями, неизвестный тип диалога или тип
с другим регистром букв, ключ ответа не из трёх чисел или вне номеров вариантов,
вопросы без окна экзамена в банках для контроля знаний, отсутствующие или
неисправные картинки и файлы формул (с причиной: файл не найден, не картинка
этого формата, повреждён в записи или байте N, вариант формата не
поддерживается, слишком велик), картинки и формулы, которые ничего не рисуют
(все точки одного цвета), пустые тексты, непечатаемые байты.

Вид файла определяется по имени: ptb.txt, bou.txt, xvo2.txt, xvo3.txt, pred.txt,
head.txt, engineer.txt — банки для экзамена; control.txt — вопросы экзамена;
*_surname.txt — списки персонала; l.txt, result.txt, surname.txt проверяются
только на кодировку и концы строк; остальные — банки для обучения.
Картинки и формулы ищутся в папке банка (рабочей папке программы).

  --exam    проверять все банки как банки для экзамена
  --help    показать эту справку

Код выхода: 0 — замечаний нет, 1 — есть замечания, 2 — проверка не выполнена.
)");

} // namespace

int runCheckCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    bool allExam = false;
    QStringList files;
    for (const QString &argument : arguments) {
        if (argument == u"--help" || argument == u"-h") {
            out << kUsage;
            return 0;
        }
        if (argument == u"--exam") {
            allExam = true;
        } else if (argument.startsWith(u'-')) {
            err << "aos-check: неизвестный параметр " << argument << "\n\n" << kUsage;
            return 2;
        } else {
            files << argument;
        }
    }
    if (files.isEmpty()) {
        err << "aos-check: не указано ни одного файла\n\n" << kUsage;
        return 2;
    }

    qsizetype findings = 0;
    for (const QString &file : files) {
        bankcheck::FileKind kind = bankcheck::kindOf(file);
        if (allExam && kind == bankcheck::FileKind::TrainingBank)
            kind = bankcheck::FileKind::ExamBank;
        for (const bankcheck::Finding &finding : bankcheck::checkFile(file, kind)) {
            out << finding.fileName;
            if (finding.line > 0)
                out << ':' << finding.line;
            out << ": " << finding.message << '\n';
            ++findings;
        }
    }
    out << "Проверено файлов: " << files.size() << ", замечаний: " << findings << '\n';
    return findings == 0 ? 0 : 1;
}

} // namespace aos
