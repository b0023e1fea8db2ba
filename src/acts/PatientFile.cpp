/*
 * Gathers one patient's whole record into a PatientFile. The patient row gives the name and the
 * labelled details. Each section builder then runs its section's stored query through one shared
 * TableReader and turns the rows into dated acts under its own columns. Because the patient query
 * and every builder share that reader, one failed read anywhere clears everyTableRead, which
 * becomes the file's complete flag at the end. ActGroups merges neighbouring rows of one date into
 * one act, relying on the queries' date order.
 */
#include "acts/PatientFile.h"

#include "acts/AccountLines.h"
#include "acts/Sections.h"
#include "store/Store.h"

namespace {

// Column 1 of every stored row read here holds the act's date.
constexpr int DateColumn = 1;

// Acts come in date-number order; lines of one date (prescription lines, analyses) make one act.
class ActGroups {
public:
    // Holds a reference to the section's act list, so it must not outlive the section it fills;
    // each add writes straight into it.
    explicit ActGroups(QList<PatientFileAct> &acts) : m_acts(acts) {}
    void add(const QString &date, const QStringList &line) {
        // Only the last act is compared, so rows of one date come together only when adjacent:
        // dates 10/01, 10/01, 12/01 give two acts, but 10/01, 12/01, 10/01 would give three.
        if (m_acts.isEmpty() || m_acts.last().date != date)
            m_acts.append({date, {}});
        m_acts.last().lines.append(line);
    }

private:
    QList<PatientFileAct> &m_acts;
};

// Reads one patient's tables; a table the store could not read leaves the file incomplete, so that the
// caller is told rather than handed half a file.
struct TableReader {
    // The patient code, bound to every section query as its one value.
    QString code;
    // Starts true and only ever goes false: one failed read keeps the file incomplete whatever is
    // read after it.
    bool everyTableRead = true;

    Rows rows(Section section) {
        const SectionDescriptor &descriptor = sectionDescriptor(section);
        bool ok = true;
        // The descriptor supplies the table's connection and its query; ok tells whether the store
        // managed to run it.
        Rows stored = db(descriptor.db).query(QString::fromLatin1(descriptor.query), {code}, &ok);
        // The rows of a failed read are still returned, so the section is built from what came
        // back and only the flag tells the caller.
        everyTableRead = everyTableRead && ok;
        return stored;
    }
};

// Joins the stored age and its unit: "45" and "ans" give "45 ans", no unit leaves "45", and no age
// gives an empty text even with a unit.
QString years(const QString &age, const QString &unit) {
    if (age.isEmpty())
        return {};
    return unit.isEmpty() ? age : age + QLatin1Char(' ') + unit;
}

PatientFileSection examinations(TableReader &reader) {
    PatientFileSection section{QStringLiteral("EXAMEN ET DIAGNOSTIC"), {{QStringLiteral("Compte rendu"), 1}}, {}, {}};
    for (const Row &row : reader.rows(Section::Examination)) {
        PatientFileAct act{row.value(DateColumn), {}};
        // Columns 3 to 6 hold the examination's text lines; empty ones are dropped, not kept as
        // blanks.
        for (int line = 3; line <= 6; ++line)
            if (!row.value(line).isEmpty())
                act.lines.append({row.value(line)});
        // An examination with no text at all is left out of the section, unlike a blank text
        // document below.
        if (!act.lines.isEmpty())
            section.acts.append(act);
    }
    return section;
}

// Prescription, analyses and radiology share one shape: columns 4 and 5 of each row under two
// titled columns, rows of one date merged into one act.
PatientFileSection datedLines(Section kind, const QString &title, const QString &first, const QString &second,
                              TableReader &reader) {
    PatientFileSection section{title, {{first, 1}, {second, 1}}, {}, {}};
    ActGroups acts(section.acts);
    for (const Row &row : reader.rows(kind))
        acts.add(row.value(DateColumn), {row.value(4), row.value(5)});
    return section;
}

// Sick leave and certificates: the shown lines of the seven.
PatientFileSection textDocuments(Section kind, const QString &title, TableReader &reader) {
    PatientFileSection section{title, {{QStringLiteral("Texte"), 1}}, {}, {}};
    for (const Row &row : reader.rows(kind)) {
        PatientFileAct act{row.value(DateColumn), {}};
        // The seven text lines start at column 3; blank lines between text stay, trailing blanks
        // go.
        for (const QString &line : shownTextLines(row, 3))
            act.lines.append({line});
        if (act.lines.isEmpty()) // a document left blank still shows its date
            act.lines.append({QString()});
        section.acts.append(act);
    }
    return section;
}

// Letters: recipient and subject on the first line, beside the text's first line.
PatientFileSection letters(TableReader &reader) {
    // Shares of 2, 2 and 5 give the text column more than half the width left of the date.
    PatientFileSection section{
        QStringLiteral("LETTRES"),
        {{QStringLiteral("Destinataire"), 2}, {QStringLiteral("Objet"), 2}, {QStringLiteral("Texte"), 5}},
        {},
        {}};
    for (const Row &row : reader.rows(Section::Letters)) {
        PatientFileAct act{row.value(DateColumn), {}};
        const QStringList lines = shownTextLines(row, 5);
        // At least one line per letter, so a letter with no text still shows its date, recipient
        // and subject; later lines leave those first two cells empty.
        for (qsizetype i = 0; i < qMax<qsizetype>(1, lines.size()); ++i)
            act.lines.append({i == 0 ? row.value(3) : QString(), i == 0 ? row.value(4) : QString(), lines.value(i)});
        section.acts.append(act);
    }
    return section;
}

PatientFileSection appointments(TableReader &reader) {
    PatientFileSection section{
        QStringLiteral("RENDEZ-VOUS"),
        {{QStringLiteral("Heure"), 1}, {QStringLiteral("Motif"), 3}, {QStringLiteral("Observations"), 4}},
        {},
        {}};
    // Each appointment is one act of one line: hour, reason and observations from columns 3 to 5.
    for (const Row &row : reader.rows(Section::Appointments))
        section.acts.append({row.value(DateColumn), {{row.value(3), row.value(4), row.value(5)}}});
    return section;
}

// The three histories: the text of column 3, entries of one date gathered into one act.
PatientFileSection history(Section kind, const QString &title, TableReader &reader) {
    PatientFileSection section{title, {{QStringLiteral("Texte"), 1}}, {}, {}};
    ActGroups acts(section.acts);
    for (const Row &row : reader.rows(kind))
        acts.add(row.value(DateColumn), {row.value(3)});
    return section;
}

// The account: each line with its running balance, then the totals and the balance they leave.
PatientFileSection account(TableReader &reader) {
    // The last three columns hold amounts, aligned on the right.
    PatientFileSection section{QStringLiteral("REGLEMENTS ET SOLDE"),
                               {{QStringLiteral("Désignation"), 4},
                                {QStringLiteral("Tarif"), 2, true},
                                {QStringLiteral("Versement"), 2, true},
                                {QStringLiteral("Solde"), 2, true}},
                               {},
                               {}};
    // accountLinesFrom works out each line's running balance and the totals; each of its rows
    // starts with the date, which becomes the act's date while the rest fill the four columns.
    const AccountLines lines = accountLinesFrom(reader.rows(Section::Payments));
    ActGroups acts(section.acts);
    for (const QStringList &row : lines.rows)
        acts.add(row.value(0), row.mid(1));
    // An account with no line gets no totals at all, rather than totals of zero.
    if (!lines.rows.isEmpty()) {
        section.closingLines << QStringLiteral("Total des tarifs : ") + shownCents(lines.totalDue)
                             << QStringLiteral("Total des versements : ") + shownCents(lines.totalPaid)
                             << QStringLiteral("Solde : ") + shownCents(lines.balance);
    }
    return section;
}

} // namespace

// Counts acts over every section, not lines: a prescription of three lines counts once.
int PatientFile::actCount() const {
    int count = 0;
    for (const PatientFileSection &section : sections)
        count += int(section.acts.size());
    return count;
}

PatientFile gatherPatientFile(const QString &patientCode) {
    PatientFile file;
    file.code = patientCode;
    TableReader reader{patientCode};
    // The patient query is the first read and writes the reader's flag directly; the section reads
    // after it can only clear it, so a failed patient read also marks the file incomplete.
    const Rows patients =
        db(Db::Dbpatient)
            .query(QStringLiteral("Select * from fpatient where codepatient=?"), {patientCode}, &reader.everyTableRead);
    // An unknown code leaves name and details empty, which found() reads as no patient; the
    // sections are still gathered.
    if (!patients.isEmpty()) {
        const Row &p = patients.first();
        file.name = p.value(1);
        // The columns of fpatient are read by position; the age is column 6 joined with its unit
        // from column 7.
        file.details = {
            {QStringLiteral("Nom et prénoms"), p.value(1)},
            {QStringLiteral("Dossier N°"), p.value(0)},
            {QStringLiteral("Date de naissance"), p.value(4)},
            {QStringLiteral("Age"), years(p.value(6), p.value(7))},
            {QStringLiteral("Sexe"), p.value(8)},
            {QStringLiteral("Situation familiale"), p.value(9)},
            {QStringLiteral("Enfants"), p.value(10)},
            {QStringLiteral("Profession"), p.value(11)},
            {QStringLiteral("Adresse"), p.value(2)},
            {QStringLiteral("Téléphone"), p.value(3)},
            {QStringLiteral("Maladie"), p.value(13)},
            {QStringLiteral("N° de sécurité sociale"), p.value(14)},
        };
    }
    // Each builder runs its own query through the shared reader, in the order of this list.
    file.sections = {
        examinations(reader),
        datedLines(Section::Prescription, QStringLiteral("ORDONNANCES"), QStringLiteral("Prescription"),
                   QStringLiteral("Posologie"), reader),
        datedLines(Section::Analyses, QStringLiteral("ANALYSES MEDICALES"), QStringLiteral("Type d'analyse"),
                   QStringLiteral("Résultat"), reader),
        datedLines(Section::Radiology, QStringLiteral("ECHOGRAPHIE / RADIOLOGIE"), QStringLiteral("Désignation"),
                   QStringLiteral("Résultat"), reader),
        textDocuments(Section::SickLeave, QStringLiteral("CONGES DE MALADIE"), reader),
        textDocuments(Section::Certificate, QStringLiteral("CERTIFICATS MEDICAUX"), reader),
        letters(reader),
        appointments(reader),
        history(Section::MedicalHistory, QStringLiteral("ANTECEDENTS MEDICAUX"), reader),
        history(Section::SurgicalHistory, QStringLiteral("ANTECEDENTS CHIRURGICAUX"), reader),
        history(Section::FamilyHistory, QStringLiteral("ANTECEDENTS FAMILIAUX"), reader),
        account(reader),
    };
    file.complete = reader.everyTableRead;
    return file;
}
