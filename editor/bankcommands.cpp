/*
 * Implements the undo commands over BankDocument's record operations: replaceRecord, insertRecord,
 * takeRecord and relocateRecord. QUndoStack::push runs redo at once, so each edit takes effect
 * when it is pushed.
 */
#include "editor/bankcommands.h"

namespace aos::editor {

SetLineCommand::SetLineCommand(BankDocument *document, int row, int line, const QString &value)
    : QUndoCommand(QStringLiteral("%1 вопроса %2").arg(lineName(line)).arg(row + 1))
    , m_document(document)
    , m_row(row)
    , m_line(line)
    , m_value(value)
    , m_before(document->m_records[size_t(row)])
{
}

void SetLineCommand::undo()
{
    m_document->replaceRecord(m_row, m_before);
}

void SetLineCommand::redo()
{
    BankDocument::Record record = m_before;
    record.lines[size_t(m_line)] = m_value;
    // With the raw bytes cleared, contents() writes the record from its lines.
    record.raw.clear();
    m_document->replaceRecord(m_row, std::move(record));
}

bool SetLineCommand::mergeWith(const QUndoCommand *other)
{
    // QUndoStack merges only commands of the same id, here 1. The merged command keeps its first
    // m_before, so one undo returns to the text before the first keystroke.
    const auto *next = static_cast<const SetLineCommand *>(other);
    if (next->m_row != m_row || next->m_line != m_line)
        return false;
    m_value = next->m_value;
    return true;
}

InsertQuestionCommand::InsertQuestionCommand(BankDocument *document, int row, BankDocument::Record record,
                                             const QString &text)
    : QUndoCommand(text)
    , m_document(document)
    , m_row(row)
    , m_record(std::move(record))
{
}

void InsertQuestionCommand::undo()
{
    m_document->takeRecord(m_row);
}

void InsertQuestionCommand::redo()
{
    m_document->insertRecord(m_row, m_record);
}

RemoveQuestionCommand::RemoveQuestionCommand(BankDocument *document, int row)
    : QUndoCommand(QStringLiteral("Удаление вопроса %1").arg(row + 1))
    , m_document(document)
    , m_row(row)
{
}

void RemoveQuestionCommand::undo()
{
    m_document->insertRecord(m_row, m_record);
}

void RemoveQuestionCommand::redo()
{
    // The record is taken on the first redo, which push performs, and undo puts it back at the
    // same row.
    m_record = m_document->takeRecord(m_row);
}

MoveQuestionCommand::MoveQuestionCommand(BankDocument *document, int row, int to)
    : QUndoCommand(QStringLiteral("Перемещение вопроса %1").arg(row + 1))
    , m_document(document)
    , m_row(row)
    , m_to(to)
{
}

void MoveQuestionCommand::undo()
{
    m_document->relocateRecord(m_to, m_row);
}

void MoveQuestionCommand::redo()
{
    m_document->relocateRecord(m_row, m_to);
}

} // namespace aos::editor
