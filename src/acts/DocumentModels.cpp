/*
 * Keeps the text models for certificates and sick leave. It offers the shipped models, reads and
 * writes a JSON file of the practice's own models in the data folder, and fills a model's «FIELD»
 * placeholders from a patient's facts. A window reads the list with loadPracticeModels, narrows it
 * with modelsFor, then fills the chosen model's lines through patientFacts, typedDays and
 * fillModelLines. Edits build new lists with withModel and withoutModel, and savePracticeModels
 * checks each model with modelProblem before writing the whole list.
 */
#include "acts/DocumentModels.h"

#include "acts/DatedDocuments.h"
#include "common/FieldRules.h"
#include "platform/Files.h"
#include "store/DatabaseCopy.h"
#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString CertificateKey = QStringLiteral("certificat");
const QString SickLeaveKey = QStringLiteral("conge");

// Every kind other than SickLeave is written under the certificate key.
QString documentKey(ModelDocument document) {
    return document == ModelDocument::SickLeave ? SickLeaveKey : CertificateKey;
}

// Any other key makes parsedModels refuse the whole file.
std::optional<ModelDocument> documentOfKey(const QString &key) {
    if (key == CertificateKey)
        return ModelDocument::Certificate;
    if (key == SickLeaveKey)
        return ModelDocument::SickLeave;
    return std::nullopt;
}

// «FIELD» or <<FIELD>>: the second spelling is for keyboards without guillemets.
const QRegularExpression &fieldPattern() {
    // Only uppercase ASCII letters name a field, with spaces allowed inside: "« NOM »" and
    // "<<NOM>>" match, and so does the mixed "«NOM>>", but "«nom»" stays as typed.
    static const QRegularExpression pattern(QStringLiteral("(?:«|<<)\\s*([A-Z]+)\\s*(?:»|>>)"));
    return pattern;
}

std::optional<QString> factOf(const QString &field, const ModelFacts &facts) {
    // With no day count, JOURS and FIN are both filled with empty text rather than left as
    // placeholders.
    const QString days = facts.days ? QString::number(*facts.days) : QString();
    if (field == u"NOM")
        return facts.name;
    if (field == u"AGE")
        return facts.age;
    if (field == u"NAISSANCE")
        return facts.birthDate;
    if (field == u"DATE")
        return facts.date;
    if (field == u"JOURS")
        return days;
    // lastDayOf counts the first day, so 3 days from a Monday end on the Wednesday.
    if (field == u"FIN")
        return facts.days ? lastDayOf(facts.date, *facts.days) : QString();
    // An unknown field gives nothing, so fillModelLines leaves its placeholder as written.
    return std::nullopt;
}

DocumentModel model(const char *name, ModelDocument document, std::initializer_list<const char *> lines) {
    DocumentModel made{QString::fromUtf8(name), document, {}};
    for (const char *line : lines)
        made.lines << QString::fromUtf8(line);
    return made;
}

QString filePath(const QString &dataFolder) {
    return QDir(dataFolder).filePath(QString::fromLatin1(DocumentModelFile::FileName));
}

// The models of the file's text; nothing when the text is not a list of models as this program writes it.
std::optional<QList<DocumentModel>> parsedModels(const QByteArray &bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A syntax error or a top level that is not an object refuses the file.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue list = document.object().value(QStringLiteral("modeles"));
    if (!list.isArray())
        return std::nullopt;
    QList<DocumentModel> models;
    for (const QJsonValue &entry : list.toArray()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue name = object.value(QStringLiteral("nom"));
        const std::optional<ModelDocument> kind = documentOfKey(object.value(QStringLiteral("document")).toString());
        const QJsonValue lines = object.value(QStringLiteral("lignes"));
        // One bad entry refuses the whole file: an entry that is not an object, a name that is not
        // a string, an unknown document key, or more than ModelLineCount lines.
        if (!entry.isObject() || !name.isString() || !kind || !lines.isArray() ||
            lines.toArray().size() > ModelLineCount)
            return std::nullopt;
        DocumentModel read{name.toString(), *kind, {}};
        for (const QJsonValue &line : lines.toArray()) {
            // A single line that is not a string also refuses the file.
            if (!line.isString())
                return std::nullopt;
            read.lines << line.toString();
        }
        models << read;
    }
    return models;
}

} // namespace

QList<DocumentModel> shippedDocumentModels() {
    using enum ModelDocument;
    // Dispense de sport, Arrêt de travail and Prolongation use JOURS and FIN, so modelAsksDays is
    // true for these three.
    return {
        model("Certificat de bonne santé", Certificate,
              {"JE SOUSSIGNÉ, CERTIFIE AVOIR EXAMINÉ CE JOUR «NOM»,", "ÂGÉ(E) DE «AGE»,",
               "ET N'AVOIR CONSTATÉ AUCUN SIGNE CLINIQUE DE MALADIE", "ÉVOLUTIVE À LA DATE DU «DATE».", "",
               "CERTIFICAT REMIS EN MAIN PROPRE POUR SERVIR ET VALOIR CE QUE DE DROIT."}),
        model("Aptitude au sport", Certificate,
              {"JE SOUSSIGNÉ, CERTIFIE AVOIR EXAMINÉ CE JOUR «NOM»,", "NÉ(E) LE «NAISSANCE», ÂGÉ(E) DE «AGE»,",
               "ET N'AVOIR CONSTATÉ À CE JOUR AUCUNE CONTRE-INDICATION",
               "À LA PRATIQUE DU SPORT EN LOISIR ET EN COMPÉTITION.", "",
               "CERTIFICAT ÉTABLI LE «DATE» À LA DEMANDE DE L'INTÉRESSÉ(E)."}),
        model("Dispense de sport", Certificate,
              {"JE SOUSSIGNÉ, CERTIFIE AVOIR EXAMINÉ CE JOUR «NOM»,", "ÂGÉ(E) DE «AGE»,",
               "DONT L'ÉTAT DE SANTÉ CONTRE-INDIQUE LA PRATIQUE DU SPORT",
               "PENDANT «JOURS» JOUR(S), DU «DATE» AU «FIN» INCLUS.", "",
               "CERTIFICAT REMIS EN MAIN PROPRE POUR SERVIR ET VALOIR CE QUE DE DROIT."}),
        model("Arrêt de travail", SickLeave,
              {"JE SOUSSIGNÉ, CERTIFIE QUE L'ÉTAT DE SANTÉ DE", "«NOM», ÂGÉ(E) DE «AGE»,",
               "NÉCESSITE UN ARRÊT DE TRAVAIL DE «JOURS» JOUR(S),", "DU «DATE» AU «FIN» INCLUS,", "SAUF COMPLICATIONS.",
               ""}),
        model("Prolongation d'arrêt de travail", SickLeave,
              {"JE SOUSSIGNÉ, CERTIFIE QUE L'ÉTAT DE SANTÉ DE", "«NOM», ÂGÉ(E) DE «AGE»,",
               "NÉCESSITE UNE PROLONGATION DE SON ARRÊT DE TRAVAIL", "DE «JOURS» JOUR(S), DU «DATE» AU «FIN» INCLUS,",
               "SAUF COMPLICATIONS.", ""}),
    };
}

// The chosen models keep their order in the list.
QList<DocumentModel> modelsFor(const QList<DocumentModel> &models, ModelDocument document) {
    QList<DocumentModel> chosen;
    for (const DocumentModel &model : models)
        if (model.document == document)
            chosen << model;
    return chosen;
}

// Either spelling counts, and one JOURS or FIN in any line is enough.
bool modelAsksDays(const DocumentModel &model) {
    for (const QString &line : model.lines)
        for (const QRegularExpressionMatch &match : fieldPattern().globalMatch(line))
            if (match.captured(1) == u"JOURS" || match.captured(1) == u"FIN")
                return true;
    return false;
}

QString lastDayOf(const QString &date, int days) {
    const QDate first = typedDay(date);
    // An unreadable date, or fewer than one day, gives empty text.
    if (!first.isValid() || days < 1)
        return {};
    return dateText(first.addDays(days - 1));
}

QStringList fillModelLines(const QStringList &lines, const ModelFacts &facts) {
    QStringList filled;
    // The result always has exactly ModelLineCount lines: missing lines come out empty and lines
    // past the count are dropped.
    for (int i = 0; i < ModelLineCount; ++i) {
        const QString line = lines.value(i);
        QString result;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &match : fieldPattern().globalMatch(line)) {
            // Text between placeholders is copied unchanged; a placeholder with no fact, such as
            // «TITRE», is kept whole.
            result += line.mid(from, match.capturedStart() - from);
            result += factOf(match.captured(1), facts).value_or(match.captured());
            from = match.capturedEnd();
        }
        filled << result + line.mid(from);
    }
    return filled;
}

ModelFacts patientFacts(const QString &patientCode, const QString &date) {
    ModelFacts facts;
    facts.date = date;
    // Columns are read by position: 1 is the name, 4 the birth date, 6 the stored age and 7 its
    // unit. With no matching patient, only the date is known and the other fields fill empty.
    const Rows patients =
        db(Db::Dbpatient).query(QStringLiteral("Select * from fpatient where codepatient=?"), {patientCode});
    if (patients.isEmpty())
        return facts;
    const Row &patient = patients.first();
    facts.name = patient.value(1);
    const QString birth = patient.value(4).trimmed();
    const AgeResult age = ageFrom(birth, date);
    // An age worked out from the birth date is preferred; otherwise the stored age and unit are
    // used, trimmed so that an empty unit leaves no trailing space.
    if (age.valid) {
        facts.birthDate = twoDigitDate(birth);
        facts.age = age.age + QLatin1Char(' ') + age.unit;
    } else {
        const QString storedAge = patient.value(6).trimmed();
        if (!storedAge.isEmpty())
            facts.age = (storedAge + QLatin1Char(' ') + patient.value(7).trimmed()).trimmed();
    }
    return facts;
}

std::optional<int> typedDays(const QString &text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int days = trimmed.toInt(&ok);
    // Spaces around the number are allowed, but "+5", "0", "-3" and anything above MaxModelDays
    // are refused.
    if (!ok || trimmed.startsWith(QLatin1Char('+')) || days < 1 || days > MaxModelDays)
        return std::nullopt;
    return days;
}

namespace DocumentModelFile {

Loaded load(const QString &dataFolder) {
    const QString path = filePath(dataFolder);
    QFile file(path);
    // With no file there are no practice models yet: the shipped ones are given, the flag is false
    // and there is no warning.
    if (!file.exists())
        return {shippedDocumentModels(), false, {}};
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // An empty file is a write that never completed: nothing of the practice's was in it.
    if (file.error() == QFileDevice::NoError && bytes.trimmed().isEmpty())
        return {shippedDocumentModels(), false, {}};
    // A read error or text that does not parse gives the shipped models with a warning; load never
    // writes, so the unreadable file stays as it is.
    if (file.error() == QFileDevice::NoError)
        if (const std::optional<QList<DocumentModel>> models = parsedModels(bytes))
            return {*models, true, {}};
    return {shippedDocumentModels(), false,
            QStringLiteral("Les modèles de certificats (data%1%2) sont illisibles : les modèles fournis avec le "
                           "programme sont proposés, et le fichier reste tel quel jusqu'à ce que des modèles soient "
                           "enregistrés à nouveau.")
                .arg(QDir::separator(), QString::fromLatin1(FileName))};
}

QString save(const QString &dataFolder, const QList<DocumentModel> &models) {
    QJsonArray list;
    for (const DocumentModel &model : models)
        list.append(QJsonObject{{QStringLiteral("nom"), model.name},
                                {QStringLiteral("document"), documentKey(model.document)},
                                {QStringLiteral("lignes"), QJsonArray::fromStringList(model.lines)}});
    // The written shape ("modeles", then "nom", "document" and "lignes" for each model) is the one
    // parsedModels reads, so a saved list loads back.
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("modeles"), list}}).toJson();
    const QString path = filePath(dataFolder);
    const QString failure = QStringLiteral("Les modèles n'ont pas pu être enregistrés.\n");
    // The save is refused before any file is touched when no data folder is open.
    if (dataFolder.isEmpty())
        return failure + QStringLiteral("Le dossier des données n'est pas ouvert.");
    // The replacement takes the rights of the file it replaces: make sure there is an owner-only one first.
    if (!QFile::exists(path) && !Files::createOwnerOnlyFile(path))
        return failure + QStringLiteral("Le fichier ne peut pas être créé (droits insuffisants, ou disque plein ou "
                                        "en lecture seule ?).");
    // writeWholeFile's cause is empty on success; otherwise it is added below the general failure
    // sentence.
    if (const QString cause = Files::writeWholeFile(path, text); !cause.isEmpty())
        return failure + cause;
    Files::tightenToOwner(path);
    return {};
}

} // namespace DocumentModelFile

// The checks run in order and the first that fails gives the message: a blank name, no filled
// line, then too many lines.
QString modelProblem(const DocumentModel &model) {
    if (model.name.trimmed().isEmpty())
        return QStringLiteral("Le nom du modèle est vide !");
    if (!anyFilled(model.lines))
        return QStringLiteral("Le modèle n'a aucune ligne !");
    if (model.lines.size() > ModelLineCount)
        return QStringLiteral("Un modèle a au plus %1 lignes !").arg(ModelLineCount);
    return {};
}

QList<DocumentModel> withModel(QList<DocumentModel> models, const DocumentModel &model) {
    for (DocumentModel &present : models)
        if (present.name == model.name && present.document == model.document) {
            present = model;
            return models;
        }
    models << model;
    return models;
}

QList<DocumentModel> withoutModel(QList<DocumentModel> models, const QString &name, ModelDocument document) {
    // Every model with that name and kind is removed; if there is none, the list is unchanged.
    models.removeIf([&](const DocumentModel &model) { return model.name == name && model.document == document; });
    return models;
}

DocumentModelFile::Loaded loadPracticeModels() {
    return DocumentModelFile::load(openDataFolder());
}

SaveOutcome savePracticeModels(const QList<DocumentModel> &models) {
    // One invalid model refuses the whole save before anything is written.
    for (const DocumentModel &model : models)
        if (const QString problem = modelProblem(model); !problem.isEmpty())
            return SaveOutcome::refusedWith(problem);
    // A failed write is reported as Refused carrying the failure sentence, not as StoreFailed.
    if (const QString failure = DocumentModelFile::save(openDataFolder(), models); !failure.isEmpty())
        return SaveOutcome::refusedWith(failure);
    return SaveOutcome::Saved;
}
