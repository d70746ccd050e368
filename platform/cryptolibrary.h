#pragma once

#include <openssl/evp.h>

namespace aos::crypto {

// The few libcrypto functions the program uses, loaded when first needed rather than with
// the program: mapping the library costs every run about 1.5 MB, and most runs use none of
// them. A pointer is null when the library or the function is missing.
struct Library
{
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2Hmac = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_MD_fetch) fetchDigest = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestInit_ex) digestInit = nullptr;
    decltype(&EVP_DigestUpdate) digestUpdate = nullptr;
    decltype(&EVP_DigestFinal_ex) digestFinal = nullptr;

    bool hasDigests() const { return sha256 && newContext && freeContext && digestInit && digestUpdate && digestFinal; }
};

const Library &library();

} // namespace aos::crypto
