#include "archive/examchain.h"

#include "platform/sha256.h"
#include "platform/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace aos::archive::chain {
namespace {

// The layout's own name comes first: a later layout cannot be mistaken for this one.
constexpr QByteArrayView kLayout = "aos-exam/1";

// Writes the content into a byte array, or straight into a hash (`hash` given), so that a
// long exam is hashed without its content being held whole: the hash takes it in blocks, as
// handing it each field apart costs more than hashing the field. Each field is written where
// it goes, its length first: a long exam is hashed anew at each change.
class CanonicalWriter
{
public:
    explicit CanonicalWriter(Sha256 *hash = nullptr)
        : m_hash(hash)
    {
    }
    ~CanonicalWriter() { flush(); }

    CanonicalWriter(const CanonicalWriter &) = delete;
    CanonicalWriter &operator=(const CanonicalWriter &) = delete;

    void addBytes(QByteArrayView bytes)
    {
        putLength(bytes.size());
        if (bytes.isEmpty())
            return; // may have no data at all
        std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
        m_used += bytes.size();
    }
    void add(const QString &text)
    {
        const qsizetype size = utf8::encodedSize(text);
        putLength(size);
        utf8::encode(room(size), text);
        m_used += size;
    }
    void add(qint64 number)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        addBytes(QByteArrayView(digits, end - digits));
    }
    void add(const QDateTime &time)
    {
        if (time.isValid())
            add(time.toMSecsSinceEpoch());
        else
            addBytes({});
    }
    void add(const QStringList &texts)
    {
        add(qint64(texts.size()));
        for (const QString &text : texts)
            add(text);
    }

    QByteArray bytes() const { return m_bytes.first(m_used); }

    // Hands what is buffered to the hash.
    void flush()
    {
        if (m_hash && m_used > 0) {
            m_hash->addData(QByteArrayView(m_bytes.constData(), m_used));
            m_used = 0;
        }
    }

private:
    static constexpr qsizetype kHashBlock = 64 * 1024;

    // Room for `size` bytes more at the end of what is written.
    char *room(qsizetype size)
    {
        if (m_hash && m_used + size > kHashBlock)
            flush();
        if (m_used + size > m_bytes.size())
            m_bytes.resize(std::max(m_used + size, 2 * m_bytes.size()));
        return m_bytes.data() + m_used;
    }
    // "<length>:", before the field's bytes.
    void putLength(qsizetype length)
    {
        char *at = room(24);
        const auto end = std::to_chars(at, at + 23, length).ptr;
        *end = ':';
        m_used += end + 1 - at;
    }

    Sha256 *m_hash;
    QByteArray m_bytes; // its first m_used bytes are written
    qsizetype m_used = 0;
};

void writeCanonical(CanonicalWriter &out, const ExamRecord &exam, qint64 seatSerial)
{
    const ExamSummary &summary = exam.summary;
    const ExamHeader &header = summary.header;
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
}

} // namespace

QByteArray canonicalContent(const ExamRecord &exam, qint64 seatSerial)
{
    CanonicalWriter out;
    writeCanonical(out, exam, seatSerial);
    return out.bytes();
}

QByteArray examHash(const QByteArray &previousHash, const ExamRecord &exam, qint64 seatSerial)
{
    Sha256 hash;
    hash.addData(previousHash);
    {
        CanonicalWriter out(&hash);
        writeCanonical(out, exam, seatSerial);
    }
    return hash.result().toHex();
}

} // namespace aos::archive::chain
