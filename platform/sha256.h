#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

#include <optional>

struct evp_md_ctx_st;

namespace aos {

// SHA-256 of data given in pieces. libcrypto's is several times faster than the toolkit's
// own, which matters for a log or an exam of a million answers; the toolkit's serves when
// libcrypto cannot be loaded. Both give the same digest.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void addData(QByteArrayView bytes);
    // The 32 bytes of the digest; the object takes no more data after it.
    QByteArray result();

    static QByteArray hash(QByteArrayView bytes);

private:
    evp_md_ctx_st *m_context = nullptr;
    std::optional<QCryptographicHash> m_fallback;
};

} // namespace aos
