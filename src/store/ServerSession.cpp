#include "store/ServerSession.h"

#include "store/ServerDialect.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <vector>

void ServerResultFree::operator()(PGresult *result) const {
    PQclear(result);
}

void ServerConnectionFree::operator()(PGconn *connection) const {
    PQfinish(connection);
}

bool isThisComputer(const QString &host) {
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) || host == u"localhost" || host == u"127.0.0.1" ||
           host == u"::1";
}

namespace {

// The server's notices (a warning, a note on an index) are not the user's business.
void ignoreNotice(void *, const char *) {}

// libpq's type numbers of the integer columns.
constexpr unsigned int BigintType = 20;
constexpr unsigned int SmallintType = 21;
constexpr unsigned int IntegerType = 23;

bool isIntegerType(unsigned int type) {
    return type == BigintType || type == SmallintType || type == IntegerType;
}

QString trimmedWords(const char *text) {
    return QString::fromUtf8(text ? text : "").trimmed();
}

} // namespace

namespace {

// Each setting is its own value, never spliced into a connection text: a password holding a space or a
// quote is passed as typed.
class ConnectionSettings {
public:
    ConnectionSettings(const ServerAddress &address, const QString &database)
        : m_host(address.host.toUtf8()), m_port(QByteArray::number(address.port)),
          m_database((database.isEmpty() ? address.database : database).toUtf8()), m_user(address.user.toUtf8()),
          m_password(address.password.toUtf8()) {
        add("host", m_host);
        add("port", m_port);
        add("dbname", m_database);
        add("user", m_user);
        if (!m_password.isEmpty())
            add("password", m_password);
        // Another computer is reached encrypted or not at all.
        add("sslmode", isThisComputer(address.host) ? "prefer" : "require");
        add("connect_timeout", "5");
        add("client_encoding", "UTF8");
        add("application_name", "Vireska");
        // A save waits for another workstation's save, not for ever on a workstation that stopped half way.
        add("options", "-c lock_timeout=15s");
        add("keepalives_idle", "30");
        m_keywords.push_back(nullptr);
        m_values.push_back(nullptr);
    }
    const char *const *keywords() const { return m_keywords.data(); }
    const char *const *values() const { return m_values.data(); }

private:
    void add(const char *keyword, const QByteArray &value) { add(keyword, value.constData()); }
    void add(const char *keyword, const char *value) {
        m_keywords.push_back(keyword);
        m_values.push_back(value);
    }

    QByteArray m_host, m_port, m_database, m_user, m_password;
    std::vector<const char *> m_keywords;
    std::vector<const char *> m_values;
};

} // namespace

ServerConnection connectToServer(const ServerAddress &address, const QString &database) {
    const ConnectionSettings settings(address, database);
    ServerConnection connection(PQconnectdbParams(settings.keywords(), settings.values(), 0));
    if (connection)
        PQsetNoticeProcessor(connection.get(), ignoreNotice, nullptr);
    return connection;
}

ServerAddress serverAddressFromText(const QString &text) {
    ServerAddress address;
    for (const QString &setting : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (key == u"host")
            address.host = value;
        else if (key == u"port")
            address.port = value.toInt();
        else if (key == u"dbname")
            address.database = value;
        else if (key == u"user")
            address.user = value;
    }
    return address;
}

bool serverAnswers(const ServerAddress &address) {
    const ConnectionSettings settings(address, {});
    return PQpingParams(settings.keywords(), settings.values(), 0) == PQPING_OK;
}

QString unsafeConnection(PGconn *connection, const ServerAddress &address) {
    if (isThisComputer(address.host))
        return {};
    // Another computer must check who connects: a server letting anyone in is refused.
    if (!PQconnectionUsedPassword(connection))
        return QStringLiteral("Le serveur du cabinet n'a pas demandé de mot de passe à l'utilisateur « %1 » : depuis "
                              "un autre ordinateur, la connexion doit être protégée par un mot de passe.")
            .arg(address.user);
    const ServerResult method(PQexec(connection, "SHOW password_encryption"));
    const QByteArray kept = PQresultStatus(method.get()) == PGRES_TUPLES_OK && PQntuples(method.get()) == 1
                                ? QByteArray(PQgetvalue(method.get(), 0, 0))
                                : QByteArray();
    if (kept != "scram-sha-256")
        return QStringLiteral("Le serveur du cabinet ne protège pas les mots de passe par SCRAM-SHA-256 "
                              "(password_encryption = %1) : demandez à la personne qui l'a installé de le régler.")
            .arg(QString::fromUtf8(kept));
    return {};
}

bool connectedAsRequired(PGconn *connection, const ServerAddress &address) {
    return connection && PQstatus(connection) == CONNECTION_OK && unsafeConnection(connection, address).isEmpty();
}

void ServerSession::keepFailure(const PGresult *result, ServerFailure *failure) const {
    // A failure libpq reports itself (no state from the server), a connection failure or the server
    // shutting down: the statement did not reach a working server.
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray code(state ? state : "");
    failure->lost = PQstatus(m_connection.get()) != CONNECTION_OK || code.isEmpty() || code.startsWith("08") ||
                    code.startsWith("57P");
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // libpq's own text repeats itself over several lines: its first line says it.
    failure->words =
        trimmedWords(primary ? primary : PQerrorMessage(m_connection.get())).section(QLatin1Char('\n'), 0, 0);
}

bool ServerSession::usable(ServerFailure *failure) {
    PGconn *connection = m_connection.get();
    // A server stopped or restarted since the last statement closed this end: that is seen here, before a
    // statement is sent into a closed connection. Its farewell notice is read first, the end on the next read.
    if (PQstatus(connection) == CONNECTION_OK && m_transactionDepth == 0 && PQconsumeInput(connection))
        PQconsumeInput(connection);
    if (PQstatus(connection) == CONNECTION_OK)
        return true;
    failure->lost = true;
    if (m_transactionDepth > 0) {
        failure->words =
            QStringLiteral("la connexion a été perdue au milieu d'un enregistrement, qui n'a pas été fait");
        return false;
    }
    PQreset(connection);
    m_prepared[0].clear(); // they lived in the lost session
    m_prepared[1].clear();
    m_preparedCount = 0;
    if (PQstatus(connection) == CONNECTION_OK) {
        failure->lost = false;
        return true;
    }
    failure->words = trimmedWords(PQerrorMessage(connection)).section(QLatin1Char('\n'), 0, 0);
    return false;
}

const ServerSession::Prepared *ServerSession::prepared(const QString &sql, bool firstRowOnly, ServerFailure *failure) {
    QHash<QString, Prepared> &kept = m_prepared[firstRowOnly ? 1 : 0];
    if (const auto found = kept.constFind(sql); found != kept.cend())
        return &*found;
    PGconn *connection = m_connection.get();
    Prepared statement{"s" + QByteArray::number(++m_preparedCount), {}};
    static const QRegularExpression limited(QStringLiteral(R"(\blimit\b)"), QRegularExpression::CaseInsensitiveOption);
    QString spelled = serverStatement(sql);
    if (firstRowOnly && !spelled.contains(limited))
        spelled += QStringLiteral(" limit 1");
    const QByteArray text = spelled.toUtf8();
    ServerResult made(PQprepare(connection, statement.name.constData(), text.constData(), 0, nullptr));
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) {
        keepFailure(made.get(), failure);
        return nullptr;
    }
    ServerResult described(PQdescribePrepared(connection, statement.name.constData()));
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK) {
        keepFailure(described.get(), failure);
        return nullptr;
    }
    for (int i = 0; i < PQnparams(described.get()); ++i)
        statement.parameterTypes << PQparamtype(described.get(), i);
    return &*kept.insert(sql, statement);
}

ServerResult ServerSession::run(const QString &sql, const QStringList &values, ServerFailure *failure,
                                bool firstRowOnly) {
    if (!usable(failure))
        return {};
    const Prepared *statement = prepared(sql, firstRowOnly, failure);
    if (!statement)
        return {};
    if (statement->parameterTypes.size() != values.size()) {
        failure->words =
            QStringLiteral("%1 valeurs pour %2 paramètres").arg(values.size()).arg(statement->parameterTypes.size());
        return {};
    }
    // Codes, date numbers and line orders are numbers on the server: an empty one is no value (null); a
    // text that is no whole number matches no row, and is refused rather than stored otherwise.
    const bool writing = writesData(sql);
    std::vector<QByteArray> texts(size_t(values.size()));
    std::vector<const char *> pointers(size_t(values.size()), nullptr);
    std::vector<int> lengths(size_t(values.size()), 0);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto at = size_t(i);
        if (isIntegerType(statement->parameterTypes[i])) {
            if (values[i].isEmpty())
                continue;
            bool number = false;
            const qint64 value = values[i].toLongLong(&number);
            if (!number) {
                if (writing) {
                    failure->words = QStringLiteral("« %1 » n'est pas un nombre entier").arg(values[i]);
                    return {};
                }
                continue;
            }
            texts[at] = QByteArray::number(value);
        } else {
            texts[at] = values[i].toUtf8();
        }
        pointers[at] = texts[at].constData();
        lengths[at] = int(texts[at].size());
    }
    ServerResult result(PQexecPrepared(m_connection.get(), statement->name.constData(), int(values.size()),
                                       pointers.data(), lengths.data(), nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        keepFailure(result.get(), failure);
        return {};
    }
    return result;
}

ServerResult ServerSession::runPlain(const QString &sql, ServerFailure *failure, const char *expectedStatus) {
    if (!usable(failure))
        return {};
    ServerResult result(PQexec(m_connection.get(), sql.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        keepFailure(result.get(), failure);
        return {};
    }
    // A COMMIT of a transaction the server had to abort answers ROLLBACK, not an error.
    if (expectedStatus && qstrcmp(PQcmdStatus(result.get()), expectedStatus) != 0) {
        failure->words = QStringLiteral("le serveur a répondu %1").arg(QString::fromUtf8(PQcmdStatus(result.get())));
        return {};
    }
    return result;
}

bool ServerSession::begin(int lockNumber, bool nested, ServerFailure *failure) {
    // The outermost transaction of the session, or a savepoint inside it; either way the table's own
    // lock is taken, so reading the next code and inserting it are one step for every workstation.
    if (!runPlain(nested ? QStringLiteral("SAVEPOINT inner_write") : QStringLiteral("BEGIN"), failure))
        return false;
    ++m_transactionDepth;
    if (run(QStringLiteral("select pg_advisory_xact_lock(?)"), {QString::number(lockNumber)}, failure))
        return true;
    rollback(nested);
    return false;
}

bool ServerSession::commit(bool nested, ServerFailure *failure) {
    const bool done = nested ? bool(runPlain(QStringLiteral("RELEASE inner_write"), failure))
                             : bool(runPlain(QStringLiteral("COMMIT"), failure, "COMMIT"));
    if (done)
        --m_transactionDepth;
    return done;
}

void ServerSession::rollback(bool nested) {
    ServerFailure ignored;
    if (PQstatus(m_connection.get()) == CONNECTION_OK)
        runPlain(nested ? QStringLiteral("ROLLBACK TO inner_write; RELEASE inner_write") : QStringLiteral("ROLLBACK"),
                 &ignored);
    --m_transactionDepth;
}
