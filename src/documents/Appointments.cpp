/*
 * Keeps the patient's appointments in table fRv of Db::Dbrv: the table's statements, reading a
 * stored row into an Appointment, the list rows, the taken-slot question, booking or changing one
 * appointment, and the lines of its card. Only saveAppointment reaches the store, through
 * updateOrInsert; the other functions shape text or rows.
 */
#include "documents/Appointments.h"

#include "acts/Sections.h"
#include "common/FieldRules.h"
#include "store/Store.h"
#include "store/WritePatterns.h"

const DatedTable &appointmentTable() {
    // Built once, on the first call; every caller shares this one table through the returned
    // reference.
    static const DatedTable table{
        .db = Db::Dbrv,
        .listing = "Select * from fRv where codepatient=? order by datenum",
        .select = "Select * from fRv where codepatient=? and dateEx=?",
        .remove = "Delete from fRv where codepatient=? and dateEx=?",
        .insert = "insert into fRv (Codepatient,dateEx,datenum,heure,motif,obs) values(?,?,?,?,?,?)",
    };
    return table;
}

Appointment appointmentOf(const Row &row) {
    // Columns 3, 4 and 5 are read as hour, reason and observations, the places heure, motif and
    // obs take in the insert's column list.
    return {row.value(3), row.value(4), row.value(5)};
}

QList<QStringList> appointmentListRows(const Rows &stored) {
    return sectionRowsFrom(Section::Appointments, stored).rows;
}

QString takenSlotQuestion(const QString &patientName) {
    return QStringLiteral("Ce créneau est déjà pris par %1 : enregistrer quand même ?").arg(patientName);
}

SaveOutcome saveAppointment(const QString &patientCode, const QString &typedDate, const Appointment &appointment) {
    const QString date = twoDigitDate(typedDate);
    const std::optional<QString> dateNumber = actDateNumber(date, checkAppointmentDate);
    // The date is checked before the reason, so a wrong date with an empty reason is answered with
    // the date's sentence.
    if (!dateNumber)
        return SaveOutcome::refusedWith(WrongActDateMessage);
    if (appointment.reason.isEmpty())
        return SaveOutcome::refusedWith(MissingReasonMessage);
    const DatedTable &table = appointmentTable();
    const QStringList key{patientCode, date};
    // The update leaves datenum alone, so a changed appointment keeps its date number; only the
    // insert writes the number just derived.
    const Statement update{QStringLiteral("Update fRv set heure=?,motif=?,obs=? where codepatient=? And dateEx=?"),
                           QStringList{appointment.hour, appointment.reason, appointment.observations} + key};
    const Statement insert{
        QString::fromUtf8(table.insert),
        QStringList{patientCode, date, *dateNumber, appointment.hour, appointment.reason, appointment.observations}};
    const bool written = updateOrInsert(db(table.db), {QString::fromUtf8(table.select), key}, update, insert);
    return written ? SaveOutcome::Saved : SaveOutcome::StoreFailed;
}

QStringList appointmentCardLines(const QString &patientName, const QString &date, const Appointment &appointment) {
    QStringList lines{QStringLiteral("PATIENT : ") + patientName, QStringLiteral("DATE DU RENDEZ-VOUS : ") + date};
    // Without an hour the card has three lines: patient, date and reason. The observations never
    // go on the card.
    if (!appointment.hour.isEmpty())
        lines << QStringLiteral("HEURE : ") + appointment.hour;
    lines << QStringLiteral("MOTIF : ") + appointment.reason;
    return lines;
}
