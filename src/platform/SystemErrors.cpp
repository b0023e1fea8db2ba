/*
 * Turns system error numbers and Qt file error kinds into French sentences for the user. cause()
 * gives one sentence for each group of related error numbers, and any number it does not list gets
 * the generic refusal. Both text() overloads put that sentence first and the system's or Qt's own
 * wording after it in parentheses, so the user reads the cause and a maintainer still sees the
 * exact error.
 */
#include "platform/SystemErrors.h"

#include <QFileDevice>
#include <cerrno>
#include <cstring>

namespace SystemErrors {

QString cause(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Le disque est plein.");
    case EROFS:
        return QStringLiteral("Le disque est en lecture seule.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Droits insuffisants sur ce fichier ou ce dossier.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Le fichier ou le dossier est introuvable.");
    case EEXIST:
    case EISDIR:
        return QStringLiteral("Un dossier ou un fichier du même nom est déjà là.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Le fichier est utilisé par un autre programme.");
    case ENAMETOOLONG:
        return QStringLiteral("Le nom du fichier est trop long.");
    case EIO:
        return QStringLiteral("Le disque n'a pas pu être lu ou écrit (support défectueux ou retiré ?).");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("Le disque n'est plus disponible (retiré ?).");
    default:
        return QStringLiteral("Le système a refusé l'opération.");
    }
}

QString text(int errorNumber) {
    // strerror gives its message in the locale's encoding, so it is decoded with fromLocal8Bit;
    // text(ENOSPC) reads "Le disque est plein. (…)" with the system's words inside the
    // parentheses.
    return QStringLiteral("%1 (%2)").arg(cause(errorNumber), QString::fromLocal8Bit(std::strerror(errorNumber)));
}

QString text(const QFileDevice &file) {
    QString fileCause;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        fileCause = cause(ENOSPC);
        break;
    case QFileDevice::PermissionsError:
    case QFileDevice::OpenError:
        fileCause = QStringLiteral("Le fichier ne peut pas être créé ou ouvert (droits insuffisants, ou disque en "
                                   "lecture seule ?).");
        break;
    case QFileDevice::WriteError:
        fileCause = QStringLiteral("Le fichier n'a pas pu être écrit sur le disque (disque plein ou retiré ?).");
        break;
    case QFileDevice::ReadError:
        fileCause = QStringLiteral("Le fichier n'a pas pu être lu.");
        break;
    default:
        // Zero matches no case of cause(), so any other error kind gets the generic "Le système a
        // refusé l'opération.".
        fileCause = cause(0);
        break;
    }
    // errorString() is Qt's description of the same failure, kept after the French cause.
    return QStringLiteral("%1 (%2)").arg(fileCause, file.errorString());
}

} // namespace SystemErrors
