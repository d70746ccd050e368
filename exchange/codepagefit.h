#pragma once

#include "exchange/portablequestion.h"

#include <QStringList>

namespace aos::exchange {

// What stands between imported records and a bank in code page 1251.
struct CodePageFit
{
    QStringList replaced; // each replacement made, with its question and place, in Russian
    QStringList lacking;  // each character still out of the code page, with its question and place
};

// Checks `imported`'s records for characters code page 1251 lacks. With `replace`, first
// changes those that have a close form in it: sub- and superscript digits and signs to plain
// ones, accented Latin letters to their base letters, other quotes, dashes and spaces to
// the code page's own.
CodePageFit fitToCodePage(ImportResult &imported, bool replace);

} // namespace aos::exchange
