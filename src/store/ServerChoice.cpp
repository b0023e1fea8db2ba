/*
 * Keeps the working folder's choice between this computer's files and the practice's server in a
 * small JSON file, with the server's password sealed by AES-256-GCM under a random key for each
 * account. read parses and checks the file, falling back to this computer with a French notice
 * when it is damaged, and decrypts the password with readKey. write checks the address with
 * addressProblem, makes the key on the first password through keyForWriting, encrypts the password
 * and replaces the file whole. Both the choice file and the key file are created owner-only before
 * anything is written into them.
 */
#include "store/ServerChoice.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <optional>

namespace {

// Sizes as AES-256-GCM is used here: a 32-byte key, a 12-byte nonce and a 16-byte tag.
constexpr int KeyBytes = 32;
constexpr int NonceBytes = 12;
constexpr int TagBytes = 16;

// Ties an encrypted password to what it is, so that no other text encrypted under the key passes for one.
constexpr QByteArrayView PasswordLabel = "Vireska : mot de passe du serveur du cabinet";

// The JSON keys, and the two values of the place key, as write writes them and read expects them;
// a file whose place or address keys differ reads as damaged.
const char *const PlaceKey = "emplacement";
const char *const OnThisComputer = "ordinateur";
const char *const OnTheServer = "serveur";
const char *const HostKey = "hote";
const char *const PortKey = "port";
const char *const DatabaseKey = "base";
const char *const UserKey = "utilisateur";
const char *const PasswordKey = "motDePasse";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> readKey() {
    QFile file(ServerChoice::keyPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reading one byte more than a key lets a longer file fail the size test just as a shorter one
    // does, so only exactly 32 bytes counts as a key.
    const QByteArray key = file.read(KeyBytes + 1);
    if (key.size() != KeyBytes)
        return std::nullopt;
    return key;
}

// The key of this account, made on the first save of a password. A key file that is not one (cut short,
// changed by hand) is replaced: what it encrypted could not be read back anyway.
std::optional<QByteArray> keyForWriting(QString &error) {
    if (std::optional<QByteArray> key = readKey())
        return key;
    const QString path = ServerChoice::keyPath();
    // The folder is made owner-only first, and an absent key file is created empty and owner-only
    // before any key byte goes into it.
    if (!Files::makeOwnerOnlyFolder(QFileInfo(path).absolutePath()) ||
        (!QFile::exists(path) && !Files::createOwnerOnlyFile(path))) {
        error = QStringLiteral("La clé qui protège le mot de passe ne peut pas être créée dans le dossier %1.")
                    .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return std::nullopt;
    }
    QByteArray key(KeyBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), KeyBytes) != 1) {
        error = QStringLiteral("La clé qui protège le mot de passe ne peut pas être tirée au hasard.");
        return std::nullopt;
    }
    if (const QString cause = Files::writeWholeFile(path, key); !cause.isEmpty()) {
        error = QStringLiteral("La clé qui protège le mot de passe ne peut pas être écrite : ") + cause;
        return std::nullopt;
    }
    Files::tightenToOwner(path);
    return key;
}

// AES-256-GCM: the nonce, the encrypted text and its tag, in that order.
std::optional<QByteArray> encrypt(const QByteArray &plain, const QByteArray &key) {
    // A fresh random nonce for each save, so two saves of the same password never give the same
    // bytes.
    QByteArray nonce(NonceBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), NonceBytes) != 1)
        return std::nullopt;
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray sealed(plain.size() + 16, Qt::Uninitialized);
    QByteArray tag(TagBytes, Qt::Uninitialized);
    int length = 0;
    int total = 0;
    // The label goes in as additional authenticated data, through an update with no output buffer.
    // It is not stored, but the tag covers it, so decryption succeeds only with the same label.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char *>(PasswordLabel.data()),
                          int(PasswordLabel.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(sealed.data()), &length,
                          reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size())) != 1)
        return std::nullopt;
    total = length;
    if (EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(sealed.data()) + total, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagBytes, tag.data()) != 1)
        return std::nullopt;
    total += length;
    sealed.truncate(total);
    // Example: an 8-byte password gives 12 + 8 + 16 = 36 bytes, which write turns into 48 base64
    // characters.
    return nonce + sealed + tag;
}

std::optional<QByteArray> decrypt(const QByteArray &stored, const QByteArray &key) {
    // Fewer than 28 bytes cannot hold a nonce and a tag. This also catches the empty array that
    // read gets from fromBase64 for text that is not valid base64.
    if (stored.size() < NonceBytes + TagBytes)
        return std::nullopt;
    const QByteArray nonce = stored.left(NonceBytes);
    const QByteArray sealed = stored.mid(NonceBytes, stored.size() - NonceBytes - TagBytes);
    QByteArray tag = stored.right(TagBytes);
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray plain(sealed.size() + 16, Qt::Uninitialized);
    int length = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData())) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &length,
                          reinterpret_cast<const unsigned char *>(PasswordLabel.data()),
                          int(PasswordLabel.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(plain.data()), &length,
                          reinterpret_cast<const unsigned char *>(sealed.constData()), int(sealed.size())) != 1)
        return std::nullopt;
    int total = length;
    // The expected tag is set before the final step. That step then fails when the key, the label
    // or any stored byte differs from the encryption's, and the partly decrypted text is dropped.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(plain.data()) + total, &length) != 1)
        return std::nullopt;
    total += length;
    plain.truncate(total);
    return plain;
}

QString damagedNotice() {
    return QStringLiteral("Le choix de l'emplacement des données (%1) est illisible : Vireska travaille sur les "
                          "données de cet ordinateur. Choisissez à nouveau l'emplacement dans « Paramètres », "
                          "« Données du cabinet ».")
        .arg(QString::fromLatin1(ServerChoice::FileName));
}

QString unreadablePasswordNotice() {
    return QStringLiteral("Le mot de passe du serveur du cabinet ne peut pas être relu sur ce compte (le dossier de "
                          "Vireska vient d'un autre ordinateur ou d'un autre compte). Saisissez-le à nouveau dans "
                          "« Paramètres », « Données du cabinet ».");
}

// The address as the file gives it; nothing when a part is missing or of the wrong kind.
std::optional<ServerAddress> addressIn(const QJsonObject &object) {
    const QJsonValue host = object.value(QLatin1String(HostKey));
    const QJsonValue port = object.value(QLatin1String(PortKey));
    const QJsonValue database = object.value(QLatin1String(DatabaseKey));
    const QJsonValue user = object.value(QLatin1String(UserKey));
    if (!host.isString() || !port.isDouble() || !database.isString() || !user.isString())
        return std::nullopt;
    // The port comes as a JSON double, and converting it to int and back rejects a fraction:
    // 5432.5 becomes 5432, which differs, so the file reads as damaged. addressProblem then
    // rejects an empty host, database or user, or a port outside 1 to 65535.
    const double portNumber = port.toDouble();
    ServerAddress address;
    address.host = host.toString();
    address.port = int(portNumber);
    address.database = database.toString();
    address.user = user.toString();
    if (double(address.port) != portNumber || !ServerChoice::addressProblem(address).isEmpty())
        return std::nullopt;
    return address;
}

} // namespace

namespace ServerChoice {

QString filePath(const QString &workingFolder) {
    return QDir(workingFolder).filePath(QString::fromLatin1(FileName));
}

QString keyPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Vireska/cle-serveur"));
}

ReadOutcome read(const QString &workingFolder) {
    QFile file(filePath(workingFolder));
    // No file means the default choice, this computer, with no notice.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {.notice = damagedNotice()};
    const QByteArray bytes = file.readAll();
    // A file made empty and never written (a save cut short at its very start) chose nothing.
    if (file.error() == QFileDevice::NoError && bytes.trimmed().isEmpty())
        return {};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // A read error, or text that is not a JSON object, counts as damaged; the file itself is left
    // untouched.
    if (file.error() != QFileDevice::NoError || parseError.error != QJsonParseError::NoError || !document.isObject())
        return {.notice = damagedNotice()};
    const QJsonObject object = document.object();
    const QString place = object.value(QLatin1String(PlaceKey)).toString();
    // Only these two place values are known. Anything else, including a missing place (read as an
    // empty string), counts as damaged.
    if (place == QLatin1String(OnThisComputer))
        return {};
    if (place != QLatin1String(OnTheServer))
        return {.notice = damagedNotice()};
    const std::optional<ServerAddress> address = addressIn(object);
    const QJsonValue password = object.value(QLatin1String(PasswordKey));
    // The password key may be absent or a string; any other JSON type makes the whole file count
    // as damaged.
    if (!address || !(password.isString() || password.isUndefined()))
        return {.notice = damagedNotice()};
    // From here on the address is kept even if the password cannot be recovered, so only the
    // password is lost.
    ReadOutcome outcome{{Place::PracticeServer, *address}, {}};
    const QString sealed = password.toString();
    // An empty or absent password means none was saved, and no key is read.
    if (sealed.isEmpty())
        return outcome;
    // With AbortOnBase64DecodingErrors, invalid base64 gives an empty array, which decrypt then
    // rejects by its length test.
    const QByteArray stored =
        QByteArray::fromBase64(sealed.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // A key file that is missing or malformed on this account also leads to the
    // unreadable-password notice, and the password then stays empty.
    const std::optional<QByteArray> key = readKey();
    const std::optional<QByteArray> plain = key ? decrypt(stored, *key) : std::nullopt;
    if (!plain)
        outcome.notice = unreadablePasswordNotice();
    else
        outcome.choice.address.password = QString::fromUtf8(*plain);
    return outcome;
}

QString addressProblem(const ServerAddress &address) {
    // The checks run in this order and only the first problem is returned. A host, database or
    // user made only of spaces counts as missing.
    if (address.host.trimmed().isEmpty())
        return QStringLiteral("Indiquez le nom ou l'adresse du serveur du cabinet.");
    if (address.port < 1 || address.port > 65535)
        return QStringLiteral("Le port du serveur est un nombre de 1 à 65535 (5432 d'ordinaire).");
    if (address.database.trimmed().isEmpty())
        return QStringLiteral("Indiquez le nom de la base de données du cabinet.");
    if (address.user.trimmed().isEmpty())
        return QStringLiteral("Indiquez l'utilisateur du serveur.");
    return {};
}

QString write(const QString &workingFolder, const Choice &choice) {
    QJsonObject object;
    // Choosing this computer writes only the place, so any saved address and password leave the
    // file.
    if (choice.place == Place::ThisComputer) {
        object.insert(QLatin1String(PlaceKey), QLatin1String(OnThisComputer));
    } else {
        const ServerAddress &address = choice.address;
        // An invalid address is refused before any key or file is touched.
        if (const QString problem = addressProblem(address); !problem.isEmpty())
            return problem;
        object.insert(QLatin1String(PlaceKey), QLatin1String(OnTheServer));
        // Host, database and user are stored trimmed, so they read back without spaces the user
        // typed around them.
        object.insert(QLatin1String(HostKey), address.host.trimmed());
        object.insert(QLatin1String(PortKey), address.port);
        object.insert(QLatin1String(DatabaseKey), address.database.trimmed());
        object.insert(QLatin1String(UserKey), address.user.trimmed());
        QString sealed;
        // With no password no key is needed: the key file is neither read nor created, and an
        // empty string is stored.
        if (!address.password.isEmpty()) {
            QString error;
            const std::optional<QByteArray> key = keyForWriting(error);
            if (!key)
                return error;
            const std::optional<QByteArray> stored = encrypt(address.password.toUtf8(), *key);
            if (!stored)
                return QStringLiteral("Le mot de passe n'a pas pu être chiffré.");
            sealed = QString::fromLatin1(stored->toBase64());
        }
        object.insert(QLatin1String(PasswordKey), sealed);
    }
    const QString path = filePath(workingFolder);
    // The replacement takes the rights of the file it replaces: an owner-only one is there first.
    if (!QFile::exists(path) && !Files::createOwnerOnlyFile(path))
        return QStringLiteral("Le fichier %1 ne peut pas être créé (droits insuffisants, ou disque plein ou en "
                              "lecture seule ?).")
            .arg(QString::fromLatin1(FileName));
    if (const QString cause = Files::writeWholeFile(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
        !cause.isEmpty())
        return cause;
    Files::tightenToOwner(path);
    return {};
}

} // namespace ServerChoice
