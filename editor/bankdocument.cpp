/*
 * Reads a question bank file into records and writes it back, keeping unedited bytes as they were
 * read. open splits the bytes into lines as lineStarts does, takes the first line as the question
 * count and groups the following lines into records of kRecordLines lines. Each record keeps its
 * decoded lines and its raw bytes, and leftover lines form the tail. Edits go through undo
 * commands that call replaceRecord, insertRecord, takeRecord and relocateRecord; these keep the
 * model signals, each record's finding count and the number of questions with findings in step.
 * save keeps a backup, then writes contents(), which is the original bytes while nothing is
 * modified.
 */
#include "editor/bankdocument.h"

#include "bank/numbers.h"
#include "editor/bankcommands.h"
#include "platform/apperror.h"
#include "platform/codepage.h"
#include "platform/safefile.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include <cstring>

#include <unistd.h>

namespace aos::editor {
namespace {

// Bytes from the first Ctrl-Z on are not split into lines, but they stay in the tail and are saved
// back.
constexpr char kEndOfFile = '\x1a';
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Where each line starts, as every reader of the system splits them: a line ends at CR, an
// LF right after it belongs to the line end, a Ctrl-Z ends the text. The last entry is the
// end of the text.
std::vector<qsizetype> lineStarts(const QByteArray &content, qsizetype end)
{
    // Example: "2\r\nA\rB" gives starts 0, 3, 5 and 6, which is three lines. A lone LF does not
    // end a line, and text ending in CR gives no empty last line.
    std::vector<qsizetype> starts;
    qsizetype position = 0;
    const char *data = content.constData();
    while (position < end) {
        starts.push_back(position);
        const auto *cr = static_cast<const char *>(std::memchr(data + position, '\r', size_t(end - position)));
        if (!cr) {
            position = end;
            break;
        }
        position = (cr - data) + 1;
        if (position < end && data[position] == '\n')
            ++position;
    }
    // The end entry lets a caller take line i as starts[i] up to starts[i+1] with no special case
    // for the last line.
    starts.push_back(end);
    return starts;
}

// Appends a piece of the file; one that stood last without a line end gets one once
// something follows it.
void appendPiece(QByteArray &out, QByteArrayView piece)
{
    // Example: after a piece ending in "B" with no line end, a CRLF goes in before the next piece;
    // nothing is added at the very start.
    if (!out.isEmpty() && !out.endsWith('\r') && !out.endsWith('\n'))
        out += kLineEnd;
    out += piece;
}

// Keeps the file as it stands under `backup` before it is replaced. A second name for the
// same file costs no copying, and the replacement, a new file renamed into place, leaves it
// untouched; where a second name cannot be made, the content is copied.
void keepBackup(const QString &fileName, const QString &backup)
{
    if (!QFileInfo::exists(fileName))
        return;
    const QByteArray from = QFile::encodeName(fileName);
    const QByteArray to = QFile::encodeName(backup);
    ::unlink(to.constData());
    if (::link(from.constData(), to.constData()) == 0)
        return;
    QFile previous(fileName);
    // If the file cannot be read for copying, this throws, and save then never reaches the
    // replacement.
    if (!previous.open(QIODevice::ReadOnly))
        throw AppError::fileAccessDenied();
    safefile::replace(backup, previous.readAll());
}

} // namespace

QString lineName(int line)
{
    switch (line) {
    case TextLine:
        return QStringLiteral("Текст");
    case TypeLine:
        return QStringLiteral("Тип");
    case KeyLine:
        return QStringLiteral("Ключ");
    default:
        // Lines from FirstSlotLine on are numbered from 1, so FirstSlotLine + 2 gives "Вариант 3".
        return QStringLiteral("Вариант %1").arg(line - FirstSlotLine + 1);
    }
}

BankDocument::BankDocument(QObject *parent)
    : QAbstractTableModel(parent)
    , m_undoStack(new QUndoStack(this))
{
}

BankDocument::~BankDocument() = default;

void BankDocument::open(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw QFileInfo::exists(fileName) ? AppError::fileAccessDenied() : AppError::fileNotFound();
    const QByteArray content = file.readAll();

    qsizetype end = content.indexOf(kEndOfFile);
    if (end < 0)
        end = content.size();
    const std::vector<qsizetype> starts = lineStarts(content, end);
    const qsizetype lineCount = qsizetype(starts.size()) - 1;
    // The first line is the count, and only whole records are taken: 1 + 2 × kRecordLines + 3
    // lines give 2 records and 3 tail lines. With no lines, max keeps the count at 0.
    const qsizetype records = std::max<qsizetype>(0, lineCount - 1) / kRecordLines;

    beginResetModel();
    // The previous file's undo history is dropped, so the newly read document is clean.
    m_undoStack->clear();
    m_fileName = fileName;
    m_kind = bankcheck::kindOf(fileName);
    m_original = content;
    // The count line keeps its own line end so that contents() can write it back byte for byte.
    m_countLine = lineCount > 0 ? content.sliced(0, starts[1]) : QByteArray();
    // The count is read without its line end (CRLF, CR or none), and a negative number is taken as
    // 0.
    m_countRead = std::max<qint64>(0, toNumber(cp1251::decode(QByteArrayView(m_countLine)
                                                                  .chopped(m_countLine.endsWith("\r\n") ? 2
                                                                           : m_countLine.endsWith('\r') ? 1
                                                                                                        : 0))));
    m_records.clear();
    m_records.resize(size_t(records));
    m_questionsWithFindings = 0;
    for (qsizetype k = 0; k < records; ++k) {
        Record &record = m_records[size_t(k)];
        const qsizetype first = 1 + k * kRecordLines;
        for (int i = 0; i < kRecordLines; ++i) {
            const qsizetype from = starts[size_t(first + i)];
            qsizetype to = starts[size_t(first + i + 1)];
            // The line without its end.
            if (to > from && content[to - 1] == '\n' && to - 1 > from && content[to - 2] == '\r')
                to -= 2;
            else if (to > from && content[to - 1] == '\r')
                to -= 1;
            // Each line is decoded from code page 1251.
            record.lines[size_t(i)] = cp1251::decode(QByteArrayView(content).sliced(from, to - from));
        }
        const qsizetype from = starts[size_t(first)];
        // The raw bytes span the record's lines with their line ends, so an unedited record is
        // saved exactly as read.
        record.raw = content.sliced(from, starts[size_t(first + kRecordLines)] - from);
        recount(record, int(k));
        m_questionsWithFindings += record.findingCount > 0;
    }
    // The tail starts after the last whole record. With no lines at all, as in a file that begins
    // with Ctrl-Z, the whole content is tail.
    const qsizetype tailStart = lineCount > 0 ? starts[size_t(1 + records * kRecordLines)] : 0;
    m_tail = content.sliced(tailStart);
    // Only lines before Ctrl-Z count here, not the bytes after it.
    m_tailLines = int(lineCount > 0 ? lineCount - 1 - records * kRecordLines : 0);
    endResetModel();
    Q_EMIT questionsRearranged();
    Q_EMIT findingsChanged();
}

bool BankDocument::isModified() const
{
    // Tied to the undo stack's clean state: undoing back to the last open or save counts as
    // unmodified, and contents() then returns the original bytes.
    return !m_undoStack->isClean();
}

void BankDocument::setLine(int row, int line, const QString &value)
{
    // An equal value pushes no command, so retyping the same text adds no undo step; row and line
    // must be valid indexes.
    if (m_records[size_t(row)].lines[size_t(line)] == value)
        return;
    m_undoStack->push(new SetLineCommand(this, row, line, value));
}

void BankDocument::addQuestion(int row)
{
    m_undoStack->push(
        new InsertQuestionCommand(this, row, blankRecord(), QStringLiteral("Новый вопрос %1").arg(row + 1)));
}

void BankDocument::duplicateQuestion(int row)
{
    Record copy = m_records[size_t(row)];
    // The raw bytes are cleared so the copy is written from its lines; the copy lands right below
    // the original.
    copy.raw.clear();
    m_undoStack->push(
        new InsertQuestionCommand(this, row + 1, std::move(copy), QStringLiteral("Копия вопроса %1").arg(row + 1)));
}

void BankDocument::removeQuestion(int row)
{
    m_undoStack->push(new RemoveQuestionCommand(this, row));
}

void BankDocument::moveQuestion(int row, int to)
{
    // Targets outside the questions, or equal to row, are ignored; row itself must be a valid
    // index.
    if (to < 0 || to >= questionCount() || to == row)
        return;
    m_undoStack->push(new MoveQuestionCommand(this, row, to));
}

void BankDocument::appendQuestions(const QList<RecordLines> &questions, const QString &label)
{
    if (questions.isEmpty())
        return;
    // One macro makes the whole append a single undo step; an empty list returned earlier, so no
    // empty step appears.
    m_undoStack->beginMacro(label);
    for (const RecordLines &lines : questions) {
        Record record;
        record.lines = lines;
        // Each push runs redo at once, so questionCount grows and every question goes to the new
        // end in list order.
        const int row = questionCount();
        m_undoStack->push(new InsertQuestionCommand(this, row, std::move(record), label));
    }
    m_undoStack->endMacro();
}

QList<int> BankDocument::questionsContaining(const QString &text) const
{
    QList<int> found;
    if (text.isEmpty())
        return found;
    for (int row = 0; row < questionCount(); ++row) {
        const RecordLines &lines = m_records[size_t(row)].lines;
        const auto holds = [&](int line) { return lines[size_t(line)].contains(text, Qt::CaseInsensitive); };
        bool match = holds(TextLine);
        // Only the text line and the lines from FirstSlotLine on are searched, ignoring case; a
        // row's search stops at its first match.
        for (int line = FirstSlotLine; !match && line < kRecordLines; ++line)
            match = holds(line);
        if (match)
            found.append(row);
    }
    return found;
}

BankDocument::Record BankDocument::blankRecord() const
{
    Record record;
    record.lines[TypeLine] = QStringLiteral("Basic_Dialog4");
    // A blank record has no raw bytes, so it is written from these lines.
    record.lines[KeyLine] = QStringLiteral("1 0 0");
    return record;
}

void BankDocument::replaceRecord(int row, Record record)
{
    Record &current = m_records[size_t(row)];
    // Held as 0 or 1, so the counter moves by the difference: a record that loses all its findings
    // gives 0 − 1 = −1.
    const int hadFindings = current.findingCount > 0;
    const RecordLines before = current.lines;
    current = std::move(record);
    recount(current, row);
    m_questionsWithFindings += (current.findingCount > 0) - hadFindings;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    // lineChanged goes out only for lines whose text differs, while dataChanged covers the whole
    // row.
    for (int line = 0; line < kRecordLines; ++line) {
        if (before[size_t(line)] != current.lines[size_t(line)])
            Q_EMIT lineChanged(row, line);
    }
    Q_EMIT findingsChanged();
}

void BankDocument::insertRecord(int row, Record record)
{
    beginInsertRows({}, row, row);
    // Findings are counted under the new row number before the record enters the vector.
    recount(record, row);
    m_questionsWithFindings += record.findingCount > 0;
    m_records.insert(m_records.begin() + row, std::move(record));
    endInsertRows();
    // The numbers of the questions below change.
    Q_EMIT dataChanged(index(row, NumberColumn), index(questionCount() - 1, NumberColumn));
    Q_EMIT questionsRearranged();
    Q_EMIT findingsChanged();
}

BankDocument::Record BankDocument::takeRecord(int row)
{
    beginRemoveRows({}, row, row);
    Record record = std::move(m_records[size_t(row)]);
    m_records.erase(m_records.begin() + row);
    m_questionsWithFindings -= record.findingCount > 0;
    endRemoveRows();
    // Only rows below the removed one get new numbers, so removing the last row sends no
    // dataChanged.
    if (row < questionCount())
        Q_EMIT dataChanged(index(row, NumberColumn), index(questionCount() - 1, NumberColumn));
    Q_EMIT questionsRearranged();
    Q_EMIT findingsChanged();
    return record;
}

void BankDocument::relocateRecord(int row, int to)
{
    // Qt's destination counts rows before the move: moving row 2 to 5 passes 6, while the vector
    // itself is erased and then inserted at the final index 5.
    beginMoveRows({}, row, row, {}, to > row ? to + 1 : to);
    Record record = std::move(m_records[size_t(row)]);
    m_records.erase(m_records.begin() + row);
    m_records.insert(m_records.begin() + to, std::move(record));
    endMoveRows();
    // Every row between the two ends shifts by one, so all columns of that range are refreshed.
    Q_EMIT dataChanged(index(std::min(row, to), 0), index(std::max(row, to), ColumnCount - 1));
    Q_EMIT questionsRearranged();
    Q_EMIT findingsChanged();
}

QList<bankcheck::Finding> BankDocument::checkLines(const RecordLines &lines, int row) const
{
    QList<bankcheck::Finding> found = bankcheck::checkRecord(m_fileName, m_kind, row + 1, lines);
    const qint64 first = 2 + qint64(row) * kRecordLines;
    for (int line = 0; line < kRecordLines; ++line) {
        const QStringList characters = cp1251::unencodable(lines[size_t(line)]);
        if (characters.isEmpty())
            continue;
        found.append({m_fileName, first + line,
                      QStringLiteral("вопрос %1, %2: символы, которых нет в кодировке файла (1251): «%3» — замените их")
                          .arg(row + 1)
                          .arg(lineName(line).toLower(), characters.join(u"», «"))});
    }
    return found;
}

void BankDocument::recount(Record &record, int row)
{
    // Only the count is stored; findings(row) runs the check again whenever the messages are
    // needed.
    record.findingCount = int(checkLines(record.lines, row).size());
}

QList<bankcheck::Finding> BankDocument::findings(int row) const
{
    return checkLines(m_records[size_t(row)].lines, row);
}

QList<bankcheck::Finding> BankDocument::fileFindings() const
{
    QList<bankcheck::Finding> found;
    if (m_records.empty())
        found.append({m_fileName, 0, QStringLiteral("в банке нет ни одного вопроса")});
    if (m_tailLines > 0) {
        // The line given is the first line after the last whole record, where the tail begins.
        found.append(
            {m_fileName, 2 + qint64(m_records.size()) * kRecordLines,
             QStringLiteral("после последней записи ещё строк: %1 — это не целая запись (11 строк); они сохраняются "
                            "как есть, но вопросом не читаются")
                 .arg(m_tailLines)});
    }
    // Text after Ctrl-Z is reported only when the Ctrl-Z is not the tail's last byte; a trailing
    // Ctrl-Z alone is not reported.
    if (m_tail.contains(kEndOfFile) && m_tail.indexOf(kEndOfFile) < m_tail.size() - 1)
        found.append(
            {m_fileName, 0, QStringLiteral("после символа Ctrl-Z (0x1A) в файле есть текст — он не читается")});
    // This is reported only while the document is unmodified, because contents() rewrites the
    // count of an edited document.
    if (m_countRead != qint64(m_records.size()) && !isModified()) {
        found.append(
            {m_fileName, 1,
             QStringLiteral("в первой строке указано вопросов: %1, а записей: %2 — при сохранении правки число будет "
                            "исправлено")
                 .arg(m_countRead)
                 .arg(m_records.size())});
    }
    return found;
}

QList<bankcheck::Finding> BankDocument::allFindings() const
{
    QList<bankcheck::Finding> all = fileFindings();
    for (int row = 0; row < questionCount(); ++row) {
        // Rows whose stored count is zero are skipped without checking them again.
        if (m_records[size_t(row)].findingCount > 0)
            all += findings(row);
    }
    return all;
}

QStringList BankDocument::unencodableCharacters() const
{
    QStringList found;
    for (int row = 0; row < questionCount(); ++row) {
        // Only edited records can hold them: read ones came from cp1251 bytes.
        if (!m_records[size_t(row)].raw.isEmpty())
            continue;
        for (int line = 0; line < kRecordLines; ++line) {
            const QStringList characters = cp1251::unencodable(m_records[size_t(row)].lines[size_t(line)]);
            if (!characters.isEmpty())
                found.append(QStringLiteral("вопрос %1, %2: «%3»")
                                 .arg(row + 1)
                                 .arg(lineName(line).toLower(), characters.join(u"», «")));
        }
    }
    return found;
}

QByteArray BankDocument::contents() const
{
    // An unmodified document is written back exactly as read, tail and Ctrl-Z included.
    if (!isModified())
        return m_original;
    QByteArray out;
    out.reserve(m_original.size() + 1024);
    // The original count line, with its own spelling and line end, is kept while the count still
    // matches; otherwise it is rewritten, e.g. "12" plus CRLF for 12 records.
    if (m_countRead == qint64(m_records.size()) && !m_countLine.isEmpty())
        out += m_countLine;
    else
        out += QByteArray::number(qint64(m_records.size())) + kLineEnd;
    for (const Record &record : m_records) {
        if (!record.raw.isEmpty()) {
            appendPiece(out, record.raw);
            continue;
        }
        // An empty piece only adds a line end when the text so far lacks one, so the encoded lines
        // start on a line of their own.
        appendPiece(out, {});
        for (const QString &line : record.lines) {
            out += cp1251::encode(line);
            out += kLineEnd;
        }
    }
    if (!m_tail.isEmpty())
        appendPiece(out, m_tail);
    return out;
}

QString BankDocument::backupName(const QString &fileName)
{
    return fileName + QStringLiteral(".bak");
}

void BankDocument::save()
{
    // Checked before anything is written, so a throw leaves both the file and its backup
    // untouched.
    const QStringList unencodable = unencodableCharacters();
    if (!unencodable.isEmpty())
        throw AppError(QStringLiteral("Банк не сохранён: в нём есть символы, которых нет в кодировке файла (1251). "
                                      "Замените их:\n")
                       + unencodable.join(u'\n'));
    const QByteArray bytes = contents();
    keepBackup(m_fileName, backupName(m_fileName));
    safefile::replace(m_fileName, bytes);
    m_original = bytes;
    // The count line is taken again from the bytes just written: for "12\r\n…" countEnd is 2 and
    // the next byte is LF, so m_countLine is the first four bytes and m_countRead is 12. With no
    // CR at all, the whole output is the count line.
    const qsizetype countEnd = bytes.indexOf('\r');
    m_countLine = bytes.first(countEnd < 0 ? bytes.size() : countEnd + (bytes.mid(countEnd + 1, 1) == "\n" ? 2 : 1));
    m_countRead = std::max<qint64>(
        0, toNumber(cp1251::decode(QByteArrayView(m_countLine).first(countEnd < 0 ? m_countLine.size() : countEnd))));
    // After setClean, isModified is false, so contents() returns these bytes until the next edit.
    m_undoStack->setClean();
    // What was written now stands in the file: the records keep no stale bytes, and the
    // count line is the one written.
    Q_EMIT findingsChanged();
}

int BankDocument::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : questionCount();
}

int BankDocument::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BankDocument::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Record &record = m_records[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case NumberColumn:
            return index.row() + 1;
        case TypeColumn:
            return record.lines[TypeLine];
        case TextColumn:
            return record.lines[TextLine];
        }
    } else if (role == Qt::ToolTipRole && index.column() == TextColumn) {
        return record.lines[TextLine];
    } else if (role == Qt::BackgroundRole && record.findingCount > 0) {
        return QColor(255, 224, 224);
    } else if (role == Qt::TextAlignmentRole && index.column() == NumberColumn) {
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant BankDocument::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and all other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NumberColumn:
        return QStringLiteral("№");
    case TypeColumn:
        return QStringLiteral("Тип");
    case TextColumn:
        return QStringLiteral("Вопрос");
    }
    return {};
}

} // namespace aos::editor
