#pragma once

#include <QStringView>

namespace aos {

class TextReader;

// The answer key of a question record (line R3): the numbers of up to three options that
// count as right; 0 where a key is not used.
struct AnswerKey
{
    int key1 = 0;
    int key2 = 0;
    int key3 = 0;

    // The one judging rule of training and exams: option `option` (1-based, 0 for none
    // chosen) is right when a used key names it.
    bool accepts(int option) const { return option != 0 && (option == key1 || option == key2 || option == key3); }
    // No key is used: the question cannot be judged.
    bool isEmpty() const { return key1 == 0 && key2 == 0 && key3 == 0; }

    friend bool operator==(const AnswerKey &, const AnswerKey &) = default;
};

// Reads the key as three numbers from the reader's position, as the training windows'
// filler does: each number is a blank-separated token and may stand on a following line;
// the rest of the line holding the third is skipped. A token that is not a whole number
// throws AppError "Invalid numeric input". The end of the file reads as 0.
AnswerKey readAnswerKey(TextReader &reader);

// Reads the key from line R3 alone, as the filler of the text exam windows does: its first
// three blank-separated numbers by number conversion, a missing one being 0.
AnswerKey answerKeyFromLine(QStringView line);

} // namespace aos
