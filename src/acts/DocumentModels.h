#pragma once

#include "acts/Acts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The practice's models of the typed lines of a certificate or a sick leave: named texts that the
// windows fill from the patient and the act, the lines then edited as if typed. A model may hold fields,
// written between « and » (or << and >>): «NOM», «AGE», «NAISSANCE», «DATE», «JOURS» and «FIN».

// The document a model serves.
enum class ModelDocument { Certificate, SickLeave };

// The lines of a model: the typed lines of a document (the seventh line has no field in the windows).
constexpr int ModelLineCount = 6;

struct DocumentModel {
    QString name;
    ModelDocument document = ModelDocument::Certificate;
    QStringList lines; // at most ModelLineCount

    friend bool operator==(const DocumentModel &, const DocumentModel &) = default;
};

// The models the program comes with, offered until the practice saves its own list.
QList<DocumentModel> shippedDocumentModels();

// The models of one document, in the list's order.
QList<DocumentModel> modelsFor(const QList<DocumentModel> &models, ModelDocument document);

// What the fields are filled with.
struct ModelFacts {
    QString name;              // «NOM»
    QString birthDate;         // «NAISSANCE»; empty when unknown
    QString age;               // «AGE», with its unit ("45 ans", "8 mois"); empty when unknown
    QString date;              // «DATE»: the act's date
    std::optional<int> days{}; // «JOURS»; «FIN» is the last day of that many days from «DATE»
};

// True when the model needs a number of days: it holds «JOURS» or «FIN».
bool modelAsksDays(const DocumentModel &model);

// The last day of `days` days starting on `date` (JJ/MM/AAAA), the first day counted: 3 days from
// 15/03/2024 end on 17/03/2024. Empty when the date is no calendar day or days is below 1.
QString lastDayOf(const QString &date, int days);

// The model's lines with every known field replaced by its fact; a field whose fact is unknown
// becomes empty, an unknown field stays as written. Always ModelLineCount lines.
QStringList fillModelLines(const QStringList &lines, const ModelFacts &facts);

// The facts of a patient for an act of that date: name, birth date and age from the patients table. A
// birth date that is missing or no date leaves «NAISSANCE» empty, and the age is then the one stored
// with the patient.
ModelFacts patientFacts(const QString &patientCode, const QString &date);

// The number of days typed for a model: a whole number from 1 to MaxModelDays, spaces around allowed.
constexpr int MaxModelDays = 365;
std::optional<int> typedDays(const QString &text);
inline const QString WrongDaysMessage = QStringLiteral("Le nombre de jours est incorrect ! (de 1 à 365)");

// The file of the practice's models, in the data folder so that a backup carries it.
namespace DocumentModelFile {

inline constexpr const char *FileName = "modeles.json";

struct Loaded {
    QList<DocumentModel> models;
    bool practiceOwn = false; // false: the shipped models, the practice has saved none yet
    QString notice;           // the file could not be read: what the user is to be told
};

// The models of the data folder: the practice's own when it saved some, otherwise the shipped ones. A
// file that cannot be read gives the shipped ones and a notice; it is left as it is until the models are
// saved again.
Loaded load(const QString &dataFolder);

// Writes the list in place of the file, owner-only, the old file kept whole until the new one is
// complete. Empty when done, otherwise the sentence and its cause in French.
QString save(const QString &dataFolder, const QList<DocumentModel> &models);

} // namespace DocumentModelFile

// Why a model cannot be kept (empty when it can): no name, or no line.
QString modelProblem(const DocumentModel &model);

// The list with the model in place of the one of the same name and document, or added at the end.
QList<DocumentModel> withModel(QList<DocumentModel> models, const DocumentModel &model);
// The list without the model of that name and document.
QList<DocumentModel> withoutModel(QList<DocumentModel> models, const QString &name, ModelDocument document);

// The models of the data folder in use, and their saving (the tables window, the documents' windows).
DocumentModelFile::Loaded loadPracticeModels();
SaveOutcome savePracticeModels(const QList<DocumentModel> &models);
