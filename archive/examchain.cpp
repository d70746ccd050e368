#include "archive/examchain.h"

#include <QCryptographicHash>

namespace aos::archive::chain {
namespace {

// The layout's own name comes first: a later layout cannot be mistaken for this one.
constexpr QByteArrayView kLayout = "aos-exam/1";

class CanonicalWriter
{
public:
    void addBytes(QByteArrayView bytes)
    {
        m_bytes += QByteArray::number(bytes.size());
        m_bytes += ':';
        m_bytes += bytes;
    }
    void add(const QString &text) { addBytes(text.toUtf8()); }
    void add(qint64 number) { addBytes(QByteArray::number(number)); }
    void add(const QDateTime &time)
    {
        addBytes(time.isValid() ? QByteArray::number(time.toMSecsSinceEpoch()) : QByteArray());
    }
    void add(const QStringList &texts)
    {
        add(qint64(texts.size()));
        for (const QString &text : texts)
            add(text);
    }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace

QByteArray canonicalContent(const ExamRecord &exam, qint64 seatSerial)
{
    const ExamSummary &summary = exam.summary;
    const ExamHeader &header = summary.header;
    CanonicalWriter out;
    out.addBytes(kLayout);
    out.add(summary.id);
    out.add(summary.uid.toString(QUuid::WithoutBraces));
    out.add(header.host);
    out.add(seatSerial);
    out.add(header.examinee);
    out.add(header.position);
    out.add(header.staffCategory);
    out.add(header.ruleSet);
    out.add(header.logDate);
    out.add(header.startedAt);
    out.add(summary.endedAt);
    out.add(qint64(summary.finished));
    out.add(qint64(summary.imported));
    out.add(summary.counts.answers);
    out.add(summary.counts.right);
    out.add(summary.grade);
    out.add(qint64(exam.answers.size()));
    for (const ArchivedAnswer &answer : exam.answers) {
        out.add(answer.answeredAt);
        out.add(answer.logged.time);
        out.add(answer.logged.question);
        out.add(contentName(answer.optionContent));
        out.add(answer.options);
        out.add(answer.logged.answer);
        out.add(answer.logged.correct);
        out.add(answer.logged.mark);
    }
    return out.bytes();
}

QByteArray examHash(const QByteArray &previousHash, const ExamRecord &exam, qint64 seatSerial)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previousHash);
    hash.addData(canonicalContent(exam, seatSerial));
    return hash.result().toHex();
}

} // namespace aos::archive::chain
