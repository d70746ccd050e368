#pragma once

#include "exchange/bankquestions.h"
#include "exchange/importedpictures.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

class QDir;

namespace aos::exchange {

// A question as the exchange formats carry it, between a bank record and GIFT or Moodle
// XML. Texts are plain; an option shows a text, a picture or a formula.
struct PortableQuestion
{
    struct Option
    {
        QString text;        // plain text; for a formula, its text as shown
        QString html;        // a formula as HTML (sub- and superscripts kept); else empty
        QString pictureFile; // the picture's file name as the bank names it; else empty
        QString formulaFile; // the formula's RTF file name as the bank names it; else empty
        QByteArray drawing;  // a formula that shows a picture, drawn whole as PNG; else empty
        bool right = false;
    };

    QString title; // what the format calls the question's name
    QString text;
    bool severalRight = false; // all right options must be ticked, rather than one of them
    QList<Option> options;
    QString dialogType;         // the bank's type, when the file came from a bank; else empty
    bool pictureInText = false; // the question's own text shows a picture, which no record holds
    QStringList notes;          // how the import took what the bank cannot hold as it stood, in Russian
};

// Where a question was left out of an import, or what an import changed, in Russian.
struct ImportNote
{
    int number = 0; // the question's place in the imported file, from 1
    QString title;
    QString text;
};

// Where a question taken came from.
struct QuestionOrigin
{
    int number = 0; // its place in the imported file, from 1
    QString title;
};

struct ImportResult
{
    QList<BankQuestion> questions;
    QList<QuestionOrigin> origins; // one for each of `questions`
    QList<ImportNote> skipped;
    QList<ImportedPicture> pictures; // those the questions kept show, not yet written
    QList<ImportNote> notes;         // what was changed in questions taken; number 0 for the file as a whole
};

// A question of an imported file as reports name it: "вопрос 3 «Title»", or "вопрос 3" when
// it has no title.
QString questionName(int number, const QString &title);

// A bank record as a portable question. Picture options keep their file names; formula
// options are read from their RTF files, relative to `bankFolder`, into HTML.
PortableQuestion toPortable(const BankQuestion &question, int number, const QDir &bankFolder);

// A portable question as a bank record, or the reason it has none: no dialog type holds it
// (too few or too many options, more right answers than a key holds, mixed contents).
// The type it came with is kept when it still fits.
std::variant<BankQuestion, QString> toBank(const PortableQuestion &question);

// Converts each question, listing those that have no record among the skipped.
void addToResult(ImportResult &result, int number, const PortableQuestion &question);

// A file name an imported file may be written under in `folder`: its last part only, never
// leading out of the folder.
QString safeFileName(const QString &name);

} // namespace aos::exchange
