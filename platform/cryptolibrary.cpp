/*
 * Loads libcrypto (major version 3) on the first call and resolves the needed functions by name
 * into one shared table; any name that does not resolve leaves its pointer null.
 */
#include "platform/cryptolibrary.h"

#include <QLibrary>

namespace aos::crypto {

const Library &library()
{
    // A function-local static: it is built once, on the first call and safely across threads, then
    // returned unchanged.
    static const Library loaded = [] {
        QLibrary crypto(QStringLiteral("crypto"), 3);
        const auto resolve = [&crypto]<typename Function>(Function &function, const char *name) {
            function = reinterpret_cast<Function>(crypto.resolve(name));
        };
        Library functions;
        resolve(functions.pbkdf2Hmac, "PKCS5_PBKDF2_HMAC");
        resolve(functions.sha256, "EVP_sha256");
        resolve(functions.fetchDigest, "EVP_MD_fetch");
        resolve(functions.newContext, "EVP_MD_CTX_new");
        resolve(functions.freeContext, "EVP_MD_CTX_free");
        resolve(functions.digestInit, "EVP_DigestInit_ex");
        resolve(functions.digestUpdate, "EVP_DigestUpdate");
        resolve(functions.digestFinal, "EVP_DigestFinal_ex");
        return functions;
    }();
    return loaded;
}

} // namespace aos::crypto
