#include "platform/namebaseduuid.h"

#include "platform/cryptolibrary.h"

#include <array>
#include <cstring>

namespace aos {
namespace {

// SHA-1 as libcrypto makes it, fetched once for the program: fetching it for each digest
// would cost more than the digest. Null when libcrypto cannot be loaded.
EVP_MD *sha1Algorithm()
{
    static EVP_MD *const algorithm = [] {
        const crypto::Library &crypto = crypto::library();
        return crypto.hasDigests() && crypto.fetchDigest ? crypto.fetchDigest(nullptr, "SHA1", nullptr) : nullptr;
    }();
    return algorithm;
}

// A digest context of the thread's own, made once.
class Sha1Context
{
public:
    Sha1Context()
        : m_context(sha1Algorithm() ? crypto::library().newContext() : nullptr)
    {
    }
    ~Sha1Context()
    {
        if (m_context)
            crypto::library().freeContext(m_context);
    }
    Sha1Context(const Sha1Context &) = delete;
    Sha1Context &operator=(const Sha1Context &) = delete;

    // The 20 bytes of the digest into `digest`; false when libcrypto could not make it.
    bool digest(const unsigned char *data, size_t length, unsigned char *digest)
    {
        const crypto::Library &crypto = crypto::library();
        unsigned int digestLength = 0;
        return m_context && crypto.digestInit(m_context, sha1Algorithm(), nullptr) == 1
               && crypto.digestUpdate(m_context, data, length) == 1
               && crypto.digestFinal(m_context, digest, &digestLength) == 1 && digestLength == 20;
    }

private:
    EVP_MD_CTX *m_context;
};

} // namespace

QUuid nameBasedUuid(const QUuid &space, QByteArrayView name)
{
    // The space's bytes in the order of RFC 4122, then the name: on the stack when it fits,
    // as names are short.
    std::array<unsigned char, 256> stacked;
    QByteArray heaped;
    unsigned char *input = stacked.data();
    const size_t length = 16 + size_t(name.size());
    if (length > stacked.size()) {
        heaped.resize(qsizetype(length));
        input = reinterpret_cast<unsigned char *>(heaped.data());
    }
    const unsigned char spaceBytes[16] = {
        uchar(space.data1 >> 24), uchar(space.data1 >> 16), uchar(space.data1 >> 8), uchar(space.data1),
        uchar(space.data2 >> 8),  uchar(space.data2),       uchar(space.data3 >> 8), uchar(space.data3),
        space.data4[0],           space.data4[1],           space.data4[2],          space.data4[3],
        space.data4[4],           space.data4[5],           space.data4[6],          space.data4[7]};
    std::memcpy(input, spaceBytes, sizeof spaceBytes);
    if (!name.isEmpty())
        std::memcpy(input + sizeof spaceBytes, name.data(), size_t(name.size()));

    thread_local Sha1Context sha1;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    if (!sha1.digest(input, length, digest.data()))
        return QUuid::createUuidV5(space, name.toByteArray());
    const unsigned char *d = digest.data();
    return QUuid(uint(d[0]) << 24 | uint(d[1]) << 16 | uint(d[2]) << 8 | d[3], ushort(d[4] << 8 | d[5]),
                 ushort((d[6] & 0x0f) << 8 | 0x5000 | d[7]), // version 5
                 uchar((d[8] & 0x3f) | 0x80),                // the variant of RFC 4122
                 d[9], d[10], d[11], d[12], d[13], d[14], d[15]);
}

} // namespace aos
