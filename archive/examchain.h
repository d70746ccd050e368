#pragma once

#include "archive/examrecord.h"

#include <QByteArray>

// Tamper evidence: every exam carries a SHA-256 over the previous exam's hash of the same
// seat and over its own canonical content, so that an exam edited, removed or put out of
// order in the archive no longer matches the chain of its seat.
namespace aos::archive::chain {

// Every field the archive keeps of the exam, in a fixed order, each preceded by its length
// in bytes (UTF-8 for texts), so that no two different exams give the same bytes.
QByteArray canonicalContent(const ExamRecord &exam, qint64 seatSerial);

// The exam's hash in hexadecimal; the first exam of a seat follows an empty hash.
QByteArray examHash(const QByteArray &previousHash, const ExamRecord &exam, qint64 seatSerial);

} // namespace aos::archive::chain
