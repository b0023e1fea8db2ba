#pragma once

#include <QByteArray>
#include <QString>

// The SHA-256 of a file's bytes, in lowercase hexadecimal; empty when the file cannot be read. Computed by
// the system's cryptographic library, which uses the processor's own instructions where it has them: a
// backup hashes every byte of the practice.
QByteArray fileSha256(const QString &path);
