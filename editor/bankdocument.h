#pragma once

#include "bank/bankcheck.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QUndoStack;

namespace aos::editor {

// The 11 lines of a question record, by their place in it.
enum RecordLine {
    TextLine = 0,
    TypeLine = 1,
    KeyLine = 2,
    FirstSlotLine = 3, // content slot n is line FirstSlotLine + n - 1
};
inline constexpr int kRecordLines = 11;
inline constexpr int kSlots = 8;

using RecordLines = std::array<QString, kRecordLines>;

// A question bank open for editing, and the list of its questions for views (columns:
// number, dialog type, text).
//
// Opening and saving without edits writes the file back byte for byte: a record keeps the
// bytes it was read from until it is edited, and what the editor does not understand (lines
// after the last whole record, anything after a Ctrl-Z) is written back as it was read. Once
// edited, the count line is written to match the records.
//
// Every edit goes through the undo stack. Each record's findings (the bank check's, and
// characters code page 1251 cannot hold) are kept up to date edit by edit, one record at a
// time, so that checking keeps pace with typing in a bank of any size.
class BankDocument : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NumberColumn, TypeColumn, TextColumn, ColumnCount };

    explicit BankDocument(QObject *parent = nullptr);
    ~BankDocument() override;

    // Reads a bank; the previous one is dropped with its undo history. Throws AppError when
    // the file cannot be read.
    void open(const QString &fileName);
    const QString &fileName() const { return m_fileName; }
    QUndoStack *undoStack() const { return m_undoStack; }
    bool isModified() const;

    int questionCount() const { return int(m_records.size()); }
    const RecordLines &lines(int row) const { return m_records[size_t(row)].lines; }

    // Edits, each one undoable step. Rows are 0-based.
    void setLine(int row, int line, const QString &value);
    void addQuestion(int row);       // a new, empty question at `row`
    void duplicateQuestion(int row); // a copy right after the original
    void removeQuestion(int row);
    void moveQuestion(int row, int to);
    // Questions added after the last one, together one undoable step named `label`.
    void appendQuestions(const QList<RecordLines> &questions, const QString &label);

    // The questions whose text or options hold `text` (in any case), in order.
    QList<int> questionsContaining(const QString &text) const;

    // The findings about one question, its number in them as it now stands; and about the
    // file as a whole (line 0, or the lines past the last record).
    QList<bankcheck::Finding> findings(int row) const;
    QList<bankcheck::Finding> fileFindings() const;
    // How many questions have findings; every finding of the bank (for a confirmation).
    int questionsWithFindings() const { return m_questionsWithFindings; }
    QList<bankcheck::Finding> allFindings() const;

    // The characters code page 1251 cannot hold, each as "вопрос N, <field>: «α»".
    QStringList unencodableCharacters() const;

    // The file's bytes as save() would write them.
    QByteArray contents() const;
    // Writes the bank in one atomic step, the version on disk kept as "<name>.bak". Throws
    // AppError, and writes nothing, while a character cannot be held by the code page, or
    // when the file cannot be written.
    void save();
    static QString backupName(const QString &fileName);

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A line of question `row` changed (by an edit, an undo or a redo).
    void lineChanged(int row, int line);
    // The questions were added, removed or reordered.
    void questionsRearranged();
    void findingsChanged();

private:
    friend class SetLineCommand;
    friend class InsertQuestionCommand;
    friend class RemoveQuestionCommand;
    friend class MoveQuestionCommand;

    struct Record
    {
        RecordLines lines;
        QByteArray raw;       // the bytes read, line ends included; empty once edited
        int findingCount = 0; // kept per record so that it moves with it
    };

    // The steps the undo commands take, without undo of their own.
    void replaceRecord(int row, Record record);
    void insertRecord(int row, Record record);
    Record takeRecord(int row);
    void relocateRecord(int row, int to);

    Record blankRecord() const;
    void recount(Record &record, int row);
    QList<bankcheck::Finding> checkLines(const RecordLines &lines, int row) const;

    QString m_fileName;
    bankcheck::FileKind m_kind = bankcheck::FileKind::TrainingBank;
    QUndoStack *m_undoStack;
    std::vector<Record> m_records;
    QByteArray m_original;  // the file as read or last saved
    QByteArray m_countLine; // line 1 as read, its line end included
    qint64 m_countRead = 0; // the number it holds
    QByteArray m_tail;      // everything after the last whole record
    int m_tailLines = 0;    // lines of the tail before any Ctrl-Z
    int m_questionsWithFindings = 0;
};

// Field names as findings and messages call them.
QString lineName(int line);

} // namespace aos::editor
