/*
 * Computes a file's SHA-256 by opening it, feeding it in 1 MiB chunks to an OpenSSL digest context
 * and hex-encoding the result. A failure to open, read, or run any digest step returns an empty
 * array, and unique_ptr frees the context on every return.
 */
#include "common/FileDigest.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

QByteArray fileSha256(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(buffer.data(), buffer.size());
        if (read < 0)
            return {};
        // A read of zero bytes marks the end of the file, so the digest is finalised.
        if (read == 0)
            break;
        if (EVP_DigestUpdate(context.get(), buffer.constData(), size_t(read)) != 1)
            return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    // The 32-byte SHA-256 digest becomes 64 hexadecimal characters.
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
