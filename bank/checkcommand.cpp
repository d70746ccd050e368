/*
 * Parses the bank checker's command line, then checks each named file and prints one line per
 * finding, followed by a summary of how many files and findings there were. Options and files are
 * read in a single pass: help and version print and return at once, --exam turns training banks
 * into exam banks, --render names a folder, any other dash argument is an error, and everything
 * else is a file. When a render folder is given, it is created before any check runs, and a
 * DrawingWriter is held in an optional. The drawing sink handed to bankcheck::checkFile forwards
 * each drawing to that writer, so PNGs are written while the files are being checked. The exit
 * code is 2 for a usage error, a folder that cannot be created or a PNG that fails to save;
 * otherwise it is 0 or 1, depending on whether any finding was printed.
 */
#include "bank/checkcommand.h"

#include "bank/bankcheck.h"
#include "platform/programinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <optional>

namespace aos {
namespace {

// Printed both for --help and after every usage error, so its wording is what users see on both
// paths.
const QString kUsage = QStringLiteral(R"(Использование: aos-check [--exam] [--render ПАПКА] ФАЙЛ...

Проверяет банки вопросов и списки персонала, подготовленные вручную, и сообщает
о каждой ошибке с именем файла и номером строки: файл не читается, концы строк
без CR, число вопросов не совпадает с записями, неизвестный тип диалога или тип
с другим регистром букв, ключ ответа не из трёх чисел или вне номеров вариантов,
вопросы без окна экзамена в банках для контроля знаний, отсутствующие или
неисправные картинки и файлы формул (с причиной: файл не найден, не картинка
этого формата, повреждён в записи или байте N, вариант формата не
поддерживается, слишком велик), картинки и формулы, которые ничего не рисуют
(все точки одного цвета), пустые тексты и варианты, вариант после пустого,
непечатаемые байты.

Вид файла определяется по имени: ptb.txt, bou.txt, xvo2.txt, xvo3.txt, pred.txt,
head.txt, engineer.txt — банки для экзамена; control.txt — вопросы экзамена;
*_surname.txt — списки персонала; l.txt, result.txt, surname.txt проверяются
только на кодировку и концы строк; остальные — банки для обучения.
Картинки и формулы ищутся в папке банка (рабочей папке программы).

Файлы *.json — упражнения по схемам (папка exercises): проверяются их запись
(с номером строки и именем поля), ссылки на краны, трубы, пути и показания,
перекрытие элементов схемы друг другом и то, что каждый этап каждого режима
можно пройти: перебор положений кранов находит последовательность действий.

  --exam            проверять все банки как банки для экзамена
  --render ПАПКА    записать в ПАПКУ каждую картинку и формулу, названную в банках,
                    файлом PNG, нарисованной так же, как её рисуют окна вопросов:
                    картинку — целиком, в её собственном размере (окно показывает
                    её от левого верхнего угла, сколько поместится), формулу —
                    шириной поля формулы в окне, на белом; имя файла — имя из
                    банка (папки через «_») и «.png»
  --help            показать эту справку
  --version         показать версию программы

Код выхода: 0 — замечаний нет, 1 — есть замечания, 2 — проверка не выполнена.
)");

// Writes each drawing a bank names once, as a PNG in `folder`, named after the name the bank
// gives it (flattened, so no name reaches outside the folder).
class DrawingWriter
{
public:
    explicit DrawingWriter(QString folder)
        : m_folder(std::move(folder))
    {
    }

    // Deduplicates by absolute source path, so one file named by several banks, or by different
    // relative names, is written only once.
    void write(const bankcheck::Drawing &drawing, QTextStream &err)
    {
        const QString source = QFileInfo(drawing.path).absoluteFilePath();
        if (m_written.contains(source))
            return;
        // Backslashes become slashes, cleanPath folds redundant segments, then slashes and colons
        // become "_". For example, "pics\a.bmp" becomes "pics_a.bmp", and the file is
        // "pics_a.bmp.png".
        const QString base = QDir::cleanPath(QString(drawing.name.trimmed()).replace(u'\\', u'/'))
                                 .replace(u'/', u'_')
                                 .replace(u':', u'_');
        QString name = base + QStringLiteral(".png");
        // Different sources that flatten to the same name get numbered. For example, "a/b.bmp" and
        // "a_b.bmp" both flatten to "a_b.bmp", so the second one is written as "a_b.bmp-2.png".
        for (int n = 2; m_names.contains(name); ++n)
            name = QStringLiteral("%1-%2.png").arg(base).arg(n);
        const QString target = QDir(m_folder).filePath(name);
        // Recorded before saving, so a source whose save failed is not tried again and its name
        // stays taken.
        m_written.insert(source, name);
        m_names.insert(name);
        if (drawing.image.save(target, "PNG"))
            ++m_count;
        else {
            // A failed save does not stop the check; it is remembered so that the run ends with
            // exit code 2.
            err << "aos-check: не удалось записать " << target << '\n';
            m_failed = true;
        }
    }

    int count() const { return m_count; }
    bool failed() const { return m_failed; }

private:
    QString m_folder;
    // Only the keys are looked up; the value records which name each source received.
    QHash<QString, QString> m_written; // source path: the PNG's name
    // Every PNG name already handed out in this run, used to keep the names distinct.
    QSet<QString> m_names;
    int m_count = 0;
    bool m_failed = false;
};

} // namespace

int runCheckCommand(const QStringList &arguments, QTextStream &out, QTextStream &err, const FileCheck &checkExercise)
{
    bool allExam = false;
    QString renderFolder;
    QStringList files;
    // Arguments are handled in order, so a usage error placed before --help or --version returns 2
    // before they are reached.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--help" || argument == u"-h") {
            out << kUsage << '\n' << programinfo::whereText(QDir::currentPath());
            return 0;
        }
        if (argument == u"--version") {
            out << programinfo::versionLine(u"aos-check");
            return 0;
        }
        if (argument == u"--exam") {
            allExam = true;
        } else if (argument == u"--render" || argument.startsWith(u"--render=")) {
            // "--render=" is 9 characters, so sliced(9) yields the folder. A trailing "--render"
            // gets an empty string from value(i + 1), which the next check rejects.
            renderFolder = argument == u"--render" ? arguments.value(i + 1) : argument.sliced(9);
            if (argument == u"--render")
                ++i;
            // A following option such as "--render --exam" is treated as a missing folder, not as
            // a folder named "--exam".
            if (renderFolder.isEmpty() || renderFolder.startsWith(u'-')) {
                err << "aos-check: после --render нужна папка для картинок\n\n" << kUsage;
                return 2;
            }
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
    std::optional<DrawingWriter> writer;
    if (!renderFolder.isEmpty()) {
        if (!QDir().mkpath(renderFolder)) {
            err << "aos-check: не удалось создать папку " << renderFolder << '\n';
            return 2;
        }
        writer.emplace(renderFolder);
    }
    // The sink is always passed to checkFile; without a render folder it does nothing.
    const bankcheck::DrawingSink drawn = [&](const bankcheck::Drawing &drawing) {
        if (writer)
            writer->write(drawing, err);
    };

    qsizetype findings = 0;
    for (const QString &file : files) {
        bankcheck::FileKind kind = bankcheck::kindOf(file);
        // --exam promotes only training banks; staff lists and the other kinds keep the kind their
        // name gives them.
        if (allExam && kind == bankcheck::FileKind::TrainingBank)
            kind = bankcheck::FileKind::ExamBank;
        // A .json file goes to checkExercise only when one is installed; otherwise it is checked
        // by checkFile, with the kind its name gives it.
        const bool exerciseFile = checkExercise && file.endsWith(u".json", Qt::CaseInsensitive);
        for (const bankcheck::Finding &finding :
             exerciseFile ? checkExercise(file) : bankcheck::checkFile(file, kind, drawn)) {
            out << finding.fileName;
            // A line of 0 marks a finding about the whole file, printed as "file: message".
            if (finding.line > 0)
                out << ':' << finding.line;
            out << ": " << finding.message << '\n';
            ++findings;
        }
    }
    out << "Проверено файлов: " << files.size() << ", замечаний: " << findings << '\n';
    if (writer) {
        out << "Записано картинок и формул: " << writer->count() << " (в папке " << renderFolder << ")\n";
        // A failed PNG write outranks findings, so the run returns 2 even when the result would
        // otherwise have been 0 or 1.
        if (writer->failed())
            return 2;
    }
    return findings == 0 ? 0 : 1;
}

} // namespace aos
