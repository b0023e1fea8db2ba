/*
 * Reads and writes the practice details as a JSON object whose keys map onto PracticeDetails
 * members through one table, and keeps the path set by load for later saves. Until load has run,
 * that path is empty and save fails. Both load and a successful save hand the details to
 * setPracticeDetails, so printed letterheads follow them.
 */
#include "print/PracticeSettings.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

namespace {

// Each detail under its key in the file.
struct Field {
    const char *key;
    // A member pointer, so one loop serves both reading and writing every field.
    QString PracticeDetails::*member;
};

const std::array<Field, 6> fields{{
    {"medecin", &PracticeDetails::doctor},
    {"specialite", &PracticeDetails::speciality},
    {"adresse1", &PracticeDetails::addressLine1},
    {"adresse2", &PracticeDetails::addressLine2},
    {"telephone", &PracticeDetails::telephone},
    {"ligneLibre", &PracticeDetails::freeLine},
}};

// Function-local static holding the settings path; it stays empty until load sets it.
QString &settingsPath() {
    static QString path;
    return path;
}

} // namespace

namespace PracticeSettings {

ReadResult read(const QString &path, PracticeDetails &details) {
    QFile file(path);
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Damaged;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Damaged;
    // A file holding only whitespace counts as missing, like an empty one.
    if (bytes.trimmed().isEmpty())
        return ReadResult::Missing;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON that is not an object, such as an array, counts as damaged.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return ReadResult::Damaged;
    const QJsonObject object = document.object();
    // Filled as a local copy and assigned only at the end, so a Damaged return partway leaves the
    // caller's details untouched.
    PracticeDetails read;
    for (const Field &field : fields) {
        const QJsonValue value = object.value(QLatin1String(field.key));
        // A detail left out of the file is an empty line; one that is not text means the file is not ours.
        if (!value.isUndefined() && !value.isString())
            return ReadResult::Damaged;
        // An absent key gives an empty string through toString.
        read.*field.member = value.toString();
    }
    details = read;
    return ReadResult::Read;
}

bool write(const QString &path, const PracticeDetails &details, QString *error) {
    QJsonObject object;
    for (const Field &field : fields)
        object.insert(QLatin1String(field.key), details.*field.member);
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const auto failed = [error](const QString &cause) {
        if (error)
            *error = cause;
        return false;
    };
    // The replacement takes the rights of the file it replaces: make sure there is an owner-only one first.
    if (!QFile::exists(path) && !Files::createOwnerOnlyFile(path))
        return failed(QStringLiteral("Le fichier ne peut pas être créé (droits insuffisants, ou disque plein ou en "
                                     "lecture seule ?)."));
    // An empty cause means the whole file was written.
    if (const QString cause = Files::writeWholeFile(path, text); !cause.isEmpty())
        return failed(cause);
    // Rights are narrowed to the owner again once the new content is in place.
    Files::tightenToOwner(path);
    return true;
}

QString load(const QString &dataFolder) {
    settingsPath() = QDir(dataFolder).filePath(QString::fromLatin1(FileName));
    // Sample details first: read changes them only on Read, so a missing file keeps the sample.
    PracticeDetails details = samplePracticeDetails();
    QString notice;
    if (read(settingsPath(), details) == ReadResult::Damaged) {
        notice = QStringLiteral("Les paramètres du cabinet (data%1%2) sont illisibles : les documents porteront "
                                "l'en-tête d'exemple jusqu'à ce que les paramètres soient enregistrés à nouveau.")
                     .arg(QDir::separator(), QString::fromLatin1(FileName));
        details = samplePracticeDetails();
    }
    setPracticeDetails(details);
    return notice;
}

bool save(const PracticeDetails &details, QString *error) {
    QString cause;
    // Before load the path is empty, and the error then carries only the general sentence.
    if (settingsPath().isEmpty() || !write(settingsPath(), details, &cause)) {
        if (error)
            *error = QStringLiteral("Les paramètres du cabinet n'ont pas pu être enregistrés.") +
                     (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause);
        return false;
    }
    // The printed details change only after the file has been written.
    setPracticeDetails(details);
    return true;
}

} // namespace PracticeSettings
