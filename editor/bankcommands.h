#pragma once

#include "editor/bankdocument.h"

#include <QUndoCommand>

namespace aos::editor {

// The undoable edits of a BankDocument. Each holds the whole record it replaces or removes,
// so that an undo brings back the record's original bytes as well.

class SetLineCommand : public QUndoCommand
{
public:
    SetLineCommand(BankDocument *document, int row, int line, const QString &value);

    void undo() override;
    void redo() override;
    int id() const override { return 1; }
    // Typing into one field makes one step, not one per key.
    bool mergeWith(const QUndoCommand *other) override;

private:
    BankDocument *m_document;
    int m_row;
    int m_line;
    QString m_value;
    BankDocument::Record m_before;
};

class InsertQuestionCommand : public QUndoCommand
{
public:
    InsertQuestionCommand(BankDocument *document, int row, BankDocument::Record record, const QString &text);

    void undo() override;
    void redo() override;

private:
    BankDocument *m_document;
    int m_row;
    BankDocument::Record m_record;
};

class RemoveQuestionCommand : public QUndoCommand
{
public:
    RemoveQuestionCommand(BankDocument *document, int row);

    void undo() override;
    void redo() override;

private:
    BankDocument *m_document;
    int m_row;
    BankDocument::Record m_record;
};

class MoveQuestionCommand : public QUndoCommand
{
public:
    MoveQuestionCommand(BankDocument *document, int row, int to);

    void undo() override;
    void redo() override;

private:
    BankDocument *m_document;
    int m_row;
    int m_to;
};

} // namespace aos::editor
