/*
 * Computes SHA-256 with the crypto library's digest context when the library offers digests and
 * the context initialises, and otherwise with QCryptographicHash. A null m_context selects the
 * fallback in every method.
 */
#include "platform/sha256.h"

#include "platform/cryptolibrary.h"

namespace aos {

Sha256::Sha256()
{
    const crypto::Library &crypto = crypto::library();
    if (crypto.hasDigests()) {
        m_context = crypto.newContext();
        if (m_context && crypto.digestInit(m_context, crypto.sha256(), nullptr) == 1)
            return;
        // A context that was made but failed to initialise is freed before falling back.
        crypto.freeContext(m_context);
        m_context = nullptr;
    }
    m_fallback.emplace(QCryptographicHash::Sha256);
}

Sha256::~Sha256()
{
    if (m_context)
        crypto::library().freeContext(m_context);
}

void Sha256::addData(QByteArrayView bytes)
{
    if (m_context)
        crypto::library().digestUpdate(m_context, bytes.data(), size_t(bytes.size()));
    else
        m_fallback->addData(bytes);
}

QByteArray Sha256::result()
{
    if (!m_context)
        return m_fallback->result();
    // The buffer is sized for the largest digest libcrypto gives and then cut to the length
    // written, which is 32 bytes for SHA-256.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    crypto::library().digestFinal(m_context, reinterpret_cast<unsigned char *>(digest.data()), &length);
    digest.truncate(length);
    return digest;
}

QByteArray Sha256::hash(QByteArrayView bytes)
{
    Sha256 sha;
    sha.addData(bytes);
    return sha.result();
}

} // namespace aos
