/*
 * Turns one connection attempt into a ServerCheck for the user. checkServer connects with the
 * saved address. When connectedAsRequired refuses the result, whyNotConnected works out why,
 * probing the server again if needed; otherwise checkedDatabase sorts out what the connected
 * database holds. Each text is French and adds the server's own error message on a second line
 * when there is one.
 */
#include "store/ServerCheck.h"
#include "store/ServerAddress.h"
#include "store/ServerSchema.h"
#include "store/ServerSession.h"

#include <libpq-fe.h>

namespace {

QString withWords(const QString &text, const QString &words) {
    return words.isEmpty() ? text : text + QLatin1Char('\n') + words;
}

// A null connection, where the attempt could not even start, gives no server words, so withWords
// then leaves the text as it is.
QString connectionWords(PGconn *connection) {
    return connection ? QString::fromUtf8(PQerrorMessage(connection)).trimmed() : QString();
}

} // namespace

ServerCheck whyNotConnected(PGconn *connection, const ServerAddress &address) {
    const QString words = connectionWords(connection);
    // Tested first: the connection itself succeeded but connectedAsRequired refused it, so it is
    // reported as refused, with the text unsafeConnection gives.
    if (connection && PQstatus(connection) == CONNECTION_OK)
        return {ServerState::WrongPassword, unsafeConnection(connection, address)};
    if (connection && PQconnectionNeedsPassword(connection))
        return {ServerState::WrongPassword,
                withWords(QStringLiteral("Le serveur du cabinet demande le mot de passe de l'utilisateur « %1 ».")
                              .arg(address.user),
                          words)};
    if (!serverAnswers(address))
        return {ServerState::Unreachable,
                withWords(QStringLiteral("Le serveur du cabinet ne répond pas (%1, port %2) : vérifiez qu'il est "
                                         "démarré, son adresse et son port.")
                              .arg(address.host)
                              .arg(address.port),
                          words)};
    // The server answers: the same user let into another database means this one is missing.
    for (const QString &other : {QStringLiteral("postgres"), QStringLiteral("template1")}) {
        if (other == address.database)
            continue;
        // Each probe opens its own connection, to postgres and then template1, skipping the name
        // already tried. The first one that lets this user in as required shows the server accepts
        // the user and password, so only the database is missing. Example: the database « cabinet
        // » is absent and the credentials are right, so the postgres probe passes and
        // MissingDatabase is returned.
        const ServerConnection elsewhere = connectToServer(address, other);
        if (connectedAsRequired(elsewhere.get(), address))
            return {
                ServerState::MissingDatabase,
                withWords(
                    QStringLiteral("Le serveur du cabinet n'a pas de base de données « %1 ».").arg(address.database),
                    words)};
    }
    // Neither probe let the user in, so the login itself was refused.
    return {ServerState::WrongPassword,
            withWords(QStringLiteral("Le serveur du cabinet a refusé l'utilisateur « %1 » ou son mot de passe.")
                          .arg(address.user),
                      words)};
}

ServerCheck checkedDatabase(PGconn *connection, const ServerAddress &address) {
    QString reason;
    // Any state other than Ready or Empty, including a failed catalog read, falls to NotOurs with
    // inspectServerDatabase's reason added.
    switch (inspectServerDatabase(connection, &reason)) {
    case ServerState::Ready:
        return {ServerState::Ready,
                QStringLiteral("La base de données « %1 » contient les données d'un cabinet.").arg(address.database)};
    case ServerState::Empty:
        return {ServerState::Empty,
                QStringLiteral("La base de données « %1 » est vide : elle peut recevoir les données "
                               "du cabinet.")
                    .arg(address.database)};
    default:
        return {
            ServerState::NotOurs,
            withWords(QStringLiteral("La base de données « %1 » n'est pas une base de Vireska.").arg(address.database),
                      reason)};
    }
}

ServerCheck checkServer(const ServerAddress &address) {
    const ServerConnection connection = connectToServer(address);
    if (!connectedAsRequired(connection.get(), address))
        return whyNotConnected(connection.get(), address);
    return checkedDatabase(connection.get(), address);
}
