/*
 * Checks the question banks, staff lists and other text files of the working directory by reading
 * them as the application would, and collects findings in Russian. FileCheck reads a file's bytes,
 * splits them into lines with TextReader, and flags a Ctrl-Z, a bare LF or an unprintable byte; it
 * also caps how many findings it keeps. BankCheck builds on it: it checks the count line, then
 * each record's question text, dialog type, key line and option slots, loading every picture or
 * formula a slot names. checkRecord runs the same record checks on text from an editor instead of
 * the file. checkStaffList walks a staff list in three-line entries.
 */
#include "bank/bankcheck.h"

#include "bank/dialogtype.h"
#include "bank/numbers.h"
#include "bank/questionbank.h"
#include "platform/apperror.h"
#include "platform/codepage.h"
#include "platform/formuladrawing.h"
#include "platform/picture.h"
#include "platform/rtfreader.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace aos::bankcheck {
namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
// A Ctrl-Z stops reading, so any text after it is lost.
constexpr char kEndOfFile = '\x1a';

// Only files with exactly these names are exam banks. The match is case-sensitive, so "PTB.txt"
// falls through to training bank.
const QStringList kExamBanks{QStringLiteral("ptb.txt"),     QStringLiteral("bou.txt"),  QStringLiteral("xvo2.txt"),
                             QStringLiteral("xvo3.txt"),    QStringLiteral("pred.txt"), QStringLiteral("head.txt"),
                             QStringLiteral("engineer.txt")};
// These are compared with a lowercased suffix, so "BMP" matches too.
const QStringList kPictureExtensions{QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("wmf"),
                                     QStringLiteral("emf")};

// A text quoted in a finding; a long one is cut to its start.
QString quoted(const QString &text)
{
    // For example, a 75-character text shows its first 60 characters and an ellipsis.
    constexpr qsizetype kLongest = 60;
    return u'«' + (text.size() > kLongest ? text.first(kLongest) + u'…' : text) + u'»';
}

bool isPrintable(unsigned char byte)
{
    // Code page 1251 leaves 0x98 undefined; below 0x20 and 0x7F are control characters.
    return byte >= 0x20 && byte != 0x7f && byte != 0x98;
}

// Collects the findings of one file.
class FileCheck
{
public:
    explicit FileCheck(QString fileName)
        : m_fileName(std::move(fileName))
    {
    }

    // A damaged file could give millions: the first ones are listed, the rest counted, and
    // past a point the records are no longer checked.
    static constexpr qsizetype kListedFindings = 100;
    // After 100 findings are listed, the next 10,000 are only counted. Once that count is reached,
    // hasEnough() stops BankCheck from starting further records.
    static constexpr qint64 kCountedFindings = 10'000;

    // Only unlisted findings are counted, so this turns true after 10,100 findings in all.
    bool hasEnough() const { return m_unlisted >= kCountedFindings; }

    // `message` makes the finding's text, only for a finding that is listed.
    template<typename Message>
    void report(qint64 line, const Message &message)
    {
        // The message lambda runs only for a listed finding, so building the text costs nothing
        // once the list is full.
        if (m_findings.size() < kListedFindings)
            m_findings.append({m_fileName, line, message()});
        else
            ++m_unlisted;
    }

    QList<Finding> findings() const
    {
        QList<Finding> all = m_findings;
        // Once the cap is reached, the summary says "at least" because later records went
        // unchecked; otherwise it gives the exact number hidden.
        if (hasEnough())
            all.append({m_fileName, 0,
                        QStringLiteral("и ещё замечаний: не меньше %1 (не показаны; проверка файла остановлена)")
                            .arg(m_unlisted)});
        else if (m_unlisted > 0)
            all.append({m_fileName, 0, QStringLiteral("и ещё замечаний: %1 (не показаны)").arg(m_unlisted)});
        return all;
    }

    // Reads the file and checks its bytes line by line as the application splits them.
    // Returns the lines, as views into the content this check keeps, or nothing when the
    // file cannot be read.
    std::optional<std::vector<QByteArrayView>> readLines()
    {
        QFile file(m_fileName);
        // A file that exists but cannot be opened is told apart from one that is absent.
        if (!file.open(QIODevice::ReadOnly)) {
            report(0, [&] {
                return QString(QFileInfo::exists(m_fileName) ? QStringLiteral("файл не читается")
                                                             : QStringLiteral("файл не найден"));
            });
            return std::nullopt;
        }
        const QByteArray content = file.readAll();
        const qsizetype endOfFile = content.indexOf(kEndOfFile);
        // Only a Ctrl-Z followed by more bytes is reported. In a 100-byte file, one at index 99
        // passes and one at index 50 is reported.
        if (endOfFile >= 0 && endOfFile < content.size() - 1)
            report(lineAt(content, endOfFile), [&] {
                return QString(
                    QStringLiteral("символ Ctrl-Z (0x1A) обрывает файл: всё, что стоит после него, не читается"));
            });

        // The reader is stored in the member so the bytes the returned views point into outlive
        // this call.
        m_reader = TextReader::fromBytes(content);
        std::vector<QByteArrayView> lines;
        while (!m_reader->atEnd()) {
            lines.push_back(m_reader->readLineView());
            // The line number is the count of lines read so far, so the first line is 1.
            checkBytes(qint64(lines.size()), lines.back());
        }
        return lines;
    }

    void checkBytes(qint64 lineNumber, QByteArrayView line)
    {
        // Only CR ends a line, so a lone LF stays inside the line's bytes and shows that the file
        // uses LF endings.
        if (line.contains(kLF)) {
            report(lineNumber, [&] {
                return QString(QStringLiteral(
                    "перевод строки (LF) без возврата каретки (CR): приложение не видит здесь конца строки, "
                    "нужны концы строк CR LF"));
            });
        }
        // Only the first bad byte of a line is reported, so a line of junk gives one finding, not
        // one per byte.
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            // LF is skipped here because the check above already reported it.
            if (byte != kLF && !isPrintable(byte)) {
                report(lineNumber, [&] {
                    // Positions are 1-based: a tab (0x09) at index 4 reads as position 5.
                    return QString(QStringLiteral("непечатаемый байт 0x%1 в позиции %2")
                                       .arg(byte, 2, 16, QLatin1Char('0'))
                                       .arg(i + 1));
                });
                break;
            }
        }
    }

private:
    static qint64 lineAt(const QByteArray &content, qsizetype position)
    {
        return content.first(position).count(kCR) + 1;
    }

    QString m_fileName;
    QList<Finding> m_findings;
    qint64 m_unlisted = 0;
    std::optional<TextReader> m_reader; // holds the content the lines are views into
};

class BankCheck
{
public:
    // `examined` turns on the check that each dialog type has an exam window. Slot file names are
    // resolved against the bank's own folder.
    BankCheck(const QString &fileName, bool examined, DrawingSink drawn = {})
        : m_check(fileName)
        , m_folder(QFileInfo(fileName).absoluteDir())
        , m_examined(examined)
        , m_drawn(std::move(drawn))
    {
    }

    QList<Finding> run()
    {
        std::optional<std::vector<QByteArrayView>> lines = m_check.readLines();
        if (!lines)
            return m_check.findings();
        m_lines = std::move(*lines);

        const qint64 count = checkCountLine();
        const qint64 recordLines = qint64(m_lines.size()) - 1;
        const qint64 records = std::max<qint64>(0, recordLines) / QuestionBank::kRecordLines;
        const qint64 leftOver = std::max<qint64>(0, recordLines) % QuestionBank::kRecordLines;
        if (leftOver != 0) {
            m_check.report(2 + records * QuestionBank::kRecordLines, [&] {
                return QString(
                    QStringLiteral("последняя запись неполна: %1 строк вместо 11 (каждая запись — ровно 11 строк)")
                        .arg(leftOver));
            });
        }
        // A count that disagrees with the records is a single finding; the records present are
        // still checked.
        if (count != records) {
            m_check.report(1, [&] {
                return QString(QStringLiteral("в первой строке указано вопросов: %1, а полных записей в файле: %2")
                                   .arg(count)
                                   .arg(records));
            });
        }
        // The loop stops once hasEnough() is true and leaves the rest of the file unchecked.
        for (qint64 k = 1; k <= records && !m_check.hasEnough(); ++k)
            checkRecord(k);
        return m_check.findings();
    }

    // Checks the record `lines` as record `place`, its lines and their characters.
    QList<Finding> runOnRecord(qint64 place, std::span<const QString> lines)
    {
        // With m_record set, line() reads the given strings instead of the file lines, so the same
        // checks serve both paths.
        m_record = lines;
        m_recordFirst = 2 + (place - 1) * QuestionBank::kRecordLines;
        for (qsizetype i = 0; i < qsizetype(lines.size()); ++i)
            m_check.checkBytes(m_recordFirst + i, cp1251::encode(lines[size_t(i)]));
        checkRecord(place);
        return m_check.findings();
    }

private:
    QString line(qint64 lineNumber) const
    {
        if (!m_record.empty()) {
            // Any line number outside the given record reads as empty.
            const qint64 index = lineNumber - m_recordFirst;
            return index >= 0 && index < qint64(m_record.size()) ? m_record[size_t(index)] : QString();
        }
        // File lines are decoded on each call. A line past the end reads as empty, so a short last
        // record also gets findings for its blank slots.
        return lineNumber >= 1 && lineNumber <= qint64(m_lines.size()) ? cp1251::decode(m_lines[size_t(lineNumber - 1)])
                                                                       : QString();
    }

    qint64 checkCountLine()
    {
        const QString countLine = line(1);
        // Only digits, with optional blanks around them, pass.
        static const QRegularExpression wholeNumber(QStringLiteral("^\\s*\\d+\\s*$"));
        if (!wholeNumber.match(countLine).hasMatch()) {
            m_check.report(1, [&] {
                // When toNumber still reads a positive number, the finding names the extra text;
                // otherwise it quotes the whole line. The count returned below comes from
                // toNumber, raised to 0 if negative.
                return QString(toNumber(countLine) > 0
                                   ? QStringLiteral("в строке числа вопросов после числа стоит лишний текст")
                                   : QStringLiteral("первая строка должна содержать число вопросов, а в ней %1")
                                         .arg(quoted(countLine)));
            });
        }
        return std::max<qint64>(0, toNumber(countLine));
    }

    void checkRecord(qint64 k)
    {
        const qint64 first = 2 + (k - 1) * QuestionBank::kRecordLines;
        if (line(first).trimmed().isEmpty())
            m_check.report(first, [&] { return QString(QStringLiteral("вопрос %1: пустой текст вопроса").arg(k)); });

        // The key line is checked for form even when the type is unknown; its ranges and the slots
        // need the type's option count.
        const DialogType *type = checkType(k, first + 1);
        const std::optional<std::array<int, 3>> keys = checkKeyLine(k, first + 2, type);
        if (type)
            checkSlots(k, first + 3, *type, keys);
    }

    const DialogType *checkType(qint64 k, qint64 lineNumber)
    {
        const QString name = line(lineNumber);
        const DialogType *type = findDialogType(name);
        // When the exact lookup fails, a trimmed, case-insensitive comparison looks for a type
        // that differs only in case or surrounding blanks. If several match, the last one wins.
        if (!type) {
            const DialogType *similar = nullptr;
            for (const DialogType &known : dialogTypes()) {
                if (name.trimmed().compare(known.name, Qt::CaseInsensitive) == 0)
                    similar = &known;
            }
            if (similar) {
                m_check.report(lineNumber, [&] {
                    return QString(
                        QStringLiteral("вопрос %1: тип диалога %2 записан неточно (регистр букв или пробелы), "
                                       "нужно %3 — иначе вопрос не откроется")
                            .arg(k)
                            .arg(quoted(name), quoted(similar->name)));
                });
            } else {
                m_check.report(lineNumber, [&] {
                    return QString(QStringLiteral("вопрос %1: неизвестный тип диалога %2 — такой вопрос не откроется")
                                       .arg(k)
                                       .arg(quoted(name)));
                });
            }
            // Returning null skips the slot checks for this record, since the option count is
            // unknown.
            return nullptr;
        }
        if (m_examined && !type->examinable()) {
            m_check.report(lineNumber, [&] {
                return QString(
                    QStringLiteral("вопрос %1: у типа %2 нет окна экзамена — в банке для контроля знаний на такой "
                                   "вопрос нельзя будет ответить")
                        .arg(k)
                        .arg(quoted(name)));
            });
        }
        return type;
    }

    std::optional<std::array<int, 3>> checkKeyLine(qint64 k, qint64 lineNumber, const DialogType *type)
    {
        static const QRegularExpression blanks(QStringLiteral("[ \\t]+")); // compiled once, not per record
        const QStringList tokens = line(lineNumber).split(blanks, Qt::SkipEmptyParts);
        std::array<int, 3> keys{};
        for (int i = 0; i < 3; ++i) {
            // A missing token fails like a bad one, and tokens past the third are ignored. For
            // example, "2 0" gives one finding and nothing more.
            const std::optional<int> key = i < tokens.size() ? parseWholeNumber(tokens[i]) : std::nullopt;
            if (!key) {
                m_check.report(lineNumber, [&] {
                    return QString(
                        QStringLiteral("вопрос %1: ключ ответа — это три целых числа через пробел, номера верных "
                                       "вариантов, например «2 0 0»")
                            .arg(k));
                });
                // With no keys, checkSlots still runs but treats no option as keyed.
                return std::nullopt;
            }
            keys[size_t(i)] = *key;
        }
        if (!type)
            return keys;

        const int options = type->optionCount;
        // The first key must name an option, from 1 to the option count, while the other two may
        // be 0. With 4 options, "5 0 0" and "0 2 0" are both reported here.
        if (keys[0] < 1 || keys[0] > options) {
            m_check.report(lineNumber, [&] {
                return QString(QStringLiteral("вопрос %1: вариант %2 отмечен верным, а вариантов 1–%3")
                                   .arg(k)
                                   .arg(keys[0])
                                   .arg(options));
            });
        }
        for (int i = 1; i < 3; ++i) {
            if (keys[size_t(i)] < 0 || keys[size_t(i)] > options) {
                m_check.report(lineNumber, [&] {
                    return QString(QStringLiteral("вопрос %1: вариант %2 отмечен верным, а вариантов 1–%3")
                                       .arg(k)
                                       .arg(keys[size_t(i)])
                                       .arg(options));
                });
            }
        }
        // Only the nonzero-zero-nonzero pattern is caught here; "0 0 5" is already reported above
        // for its first key.
        if (keys[1] == 0 && keys[2] != 0) {
            m_check.report(lineNumber, [&] {
                return QString(
                    QStringLiteral("вопрос %1: вариант %2 отмечен верным после нуля и не засчитается — номера "
                                   "верных вариантов ставят в ключе первыми («3 5 0», а не «3 0 5»)")
                        .arg(k)
                        .arg(keys[2]));
            });
        }
        return keys;
    }

    void checkSlots(qint64 k, qint64 firstSlotLine, const DialogType &type,
                    const std::optional<std::array<int, 3>> &keys)
    {
        const int options = type.optionCount;
        bool emptySeen = false;
        for (int option = 1; option <= options; ++option) {
            const qint64 lineNumber = firstSlotLine + option - 1;
            const QString content = line(lineNumber);
            // A slot is keyed when any of the three keys names it.
            const bool keyed = keys && std::find(keys->begin(), keys->end(), option) != keys->end();

            // Picture and formula slots hold file names and are checked as files, not for gaps.
            if (type.slots != SlotContent::OptionText) {
                checkReferencedFile(k, option, lineNumber, content, type.slots);
                continue;
            }
            if (content.trimmed().isEmpty()) {
                // Six- and eight-option windows may leave their last options empty.
                if (keyed)
                    m_check.report(lineNumber, [&] {
                        return QString(
                            QStringLiteral("вопрос %1: вариант %2 отмечен верным, но пуст").arg(k).arg(option));
                    });
                else if (options <= 4)
                    m_check.report(lineNumber, [&] {
                        return QString(QStringLiteral("вопрос %1: пустой вариант ответа %2").arg(k).arg(option));
                    });
                emptySeen = true;
            } else if (emptySeen) {
                m_check.report(lineNumber, [&] {
                    return QString(
                        QStringLiteral("вопрос %1: вариант %2 стоит после пустого варианта").arg(k).arg(option));
                });
                // Resetting means a run of filled options after a gap gives one finding. For
                // example, options "a", "", "c", "d" report option 3 only.
                emptySeen = false;
            }
        }
    }

    void checkReferencedFile(qint64 k, int option, qint64 lineNumber, const QString &name, SlotContent slots)
    {
        const bool picture = slots == SlotContent::PictureFile;
        const QString what = picture ? QStringLiteral("файл картинки") : QStringLiteral("файл формулы");
        if (name.trimmed().isEmpty()) {
            m_check.report(lineNumber, [&] {
                return QString(QStringLiteral("вопрос %1: не указан %2 варианта %3").arg(k).arg(what).arg(option));
            });
            return;
        }
        const QString extension = QFileInfo(name).suffix().toLower();
        // Only pictures have their extension checked; formula files go straight to the existence
        // check.
        if (picture && !kPictureExtensions.contains(extension)) {
            m_check.report(lineNumber, [&] {
                return QString(
                    QStringLiteral(
                        "вопрос %1: файл картинки %2 в неподдерживаемом формате (нужен bmp, ico, wmf или emf)")
                        .arg(k)
                        .arg(quoted(name)));
            });
            return;
        }
        // The name is resolved against the bank's folder; an absolute name stays as written.
        const QString path = m_folder.filePath(name);
        if (!QFileInfo::exists(path)) {
            m_check.report(lineNumber, [&] {
                return QString(
                    QStringLiteral("вопрос %1: %2 %3 не найден в рабочей папке").arg(k).arg(what, quoted(name)));
            });
            return;
        }
        try {
            // A file that exists but fails to load is reported below with the loader's own reason.
            const QImage image = picture ? loadPicture(path) : drawFormula(path);
            // A question whose picture shows nothing cannot be answered: every pixel one colour
            // is a picture saved empty, a drawing off its page, or a formula in white.
            if (drawsNothing(image))
                m_check.report(lineNumber, [&] {
                    return QString(QStringLiteral("вопрос %1: %2 %3 ничего не рисует: все точки одного цвета")
                                       .arg(k)
                                       .arg(what, quoted(name)));
                });
            // Only images that loaded reach the sink, including ones just reported as drawing
            // nothing.
            if (m_drawn)
                m_drawn({name, path, image});
        } catch (const PictureRefused &refused) {
            m_check.report(lineNumber, [&] {
                return QString(QStringLiteral("вопрос %1: %2 %3 не загружается: %4")
                                   .arg(k)
                                   .arg(what, quoted(name), refused.reason()));
            });
        } catch (const AppError &error) {
            m_check.report(lineNumber, [&] {
                return QString(
                    QStringLiteral("вопрос %1: %2 %3 не загружается: %4").arg(k).arg(what, quoted(name), error.text()));
            });
        }
    }

    FileCheck m_check;
    QDir m_folder;
    bool m_examined;
    DrawingSink m_drawn;
    std::vector<QByteArrayView> m_lines; // views into m_check's content
    std::span<const QString> m_record;   // the one record checked, when given as text
    // This is the file line number of the given record's first line; it stays 0 when a whole file
    // is checked.
    qint64 m_recordFirst = 0;
};

QList<Finding> checkStaffList(const QString &fileName)
{
    FileCheck check(fileName);
    const std::optional<std::vector<QByteArrayView>> lines = check.readLines();
    if (!lines)
        return check.findings();

    qint64 lineNumber = 1;
    while (lineNumber <= qint64(lines->size())) {
        // An empty surname line ends the list.
        if (lines->at(lineNumber - 1).isEmpty())
            break;
        if (lineNumber + 2 > qint64(lines->size()))
            check.report(lineNumber, [&] {
                return QString(QStringLiteral("запись неполна: после фамилии должны идти должность и стаж"));
            });
        lineNumber += 3;
    }
    for (qint64 after = lineNumber + 3; after <= qint64(lines->size()); ++after) {
        if (!lines->at(after - 1).isEmpty()) {
            check.report(after, [&] {
                return QString(
                    QStringLiteral(
                        "записи после пустой строки фамилии (строка %1) не читаются и пропадут при сохранении "
                        "списка")
                        .arg(lineNumber));
            });
            // Only the first lost line is reported.
            break;
        }
    }
    return check.findings();
}

} // namespace

FileKind kindOf(const QString &fileName)
{
    // Only the file name counts, not the folder. Any name matched by none of the tests below is a
    // training bank.
    const QString name = QFileInfo(fileName).fileName();
    if (name == u"control.txt" || name == u"virtual.txt")
        return FileKind::ExamQuestionFile;
    if (name.endsWith(u"_surname.txt") || name == u"bou_surname1.txt")
        return FileKind::StaffList;
    if (name == u"l.txt" || name == u"result.txt" || name == u"surname.txt")
        return FileKind::OtherText;
    return kExamBanks.contains(name) ? FileKind::ExamBank : FileKind::TrainingBank;
}

QList<Finding> checkFile(const QString &fileName, FileKind kind, const DrawingSink &drawn)
{
    switch (kind) {
    case FileKind::TrainingBank:
        return BankCheck(fileName, false, drawn).run();
    case FileKind::ExamBank:
    // A drawn-question file is checked as an exam bank.
    case FileKind::ExamQuestionFile:
        return BankCheck(fileName, true, drawn).run();
    case FileKind::StaffList:
        return checkStaffList(fileName);
    case FileKind::OtherText: {
        // Other text gets only the byte checks done while reading; its content is not parsed.
        FileCheck check(fileName);
        check.readLines();
        return check.findings();
    }
    }
    // This is reached only for a value outside the enum's named ones.
    return {};
}

QList<Finding> checkRecord(const QString &fileName, FileKind kind, qint64 place, std::span<const QString> lines)
{
    const bool examined = kind == FileKind::ExamBank || kind == FileKind::ExamQuestionFile;
    // No sink is passed here, so pictures are loaded and checked but not handed on.
    return BankCheck(fileName, examined).runOnRecord(place, lines);
}

} // namespace aos::bankcheck
