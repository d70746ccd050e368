#pragma once

#include "archive/attemptrecord.h"

#include <QList>
#include <QString>

#include <memory>

class QTextDocument;

namespace aos::archive {

// The protocols of attempts at exercises, each from a new page, laid out as an exam's
// protocol (see protocol.h; printed and saved the same way): the trainee, the exercise and
// its mode, the time taken, every check with its stage, result and errors, the counts, the
// mark of a test run, and the commission's signatures.
std::unique_ptr<QTextDocument> attemptProtocolDocument(const QList<AttemptRecord> &attempts,
                                                       const QString &organisation);

} // namespace aos::archive
