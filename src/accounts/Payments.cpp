/*
 * Reads and writes a patient's account lines in fReg, one per patient and date, with amounts kept
 * in cents and given back in display form. savePaymentLine checks the date, designation and
 * amounts before anything is written, replaces the date's line, then adds the designation and a
 * positive tariff to their reference tables, which designationChoices and tariffChoices list back.
 */
#include "accounts/Payments.h"

#include "common/Amounts.h"
#include "common/FieldRules.h"
#include "store/Store.h"
#include "store/WritePatterns.h"

namespace {

const QString LineOfDate = QStringLiteral("Select * from fReg where codepatient=? and dateEx=?");
const QString DeleteLineOfDate = QStringLiteral("Delete from fReg where codepatient=? and dateEx=?");
const QString InsertLine =
    QStringLiteral("insert into fReg (Codepatient,dateEx,datenum,des,debit,credit) values(?,?,?,?,?,?)");

// The values of the first column of every row the statement returns, in its order.
QStringList firstColumn(Db file, const QString &sql) {
    QStringList values;
    db(file).forEachRow(sql, {}, [&values](const Row &row) { values << row.value(0); });
    return values;
}

// An empty amount, or one of spaces only, is 0; text that is no amount is refused rather than stored
// as 0, so a fee or a payment is never lost without a word.
std::optional<QString> enteredAmount(const QString &typed) {
    if (trimSpaces(typed).isEmpty())
        return QStringLiteral("0");
    if (!checkAmount(typed))
        return std::nullopt;
    return typed;
}

} // namespace

AccountLines paymentLines(const QString &patientCode) {
    return accountLinesFrom(
        db(Db::DbReg).query(QStringLiteral("Select * from fReg where codepatient=? order by datenum"), {patientCode}));
}

std::optional<PaymentEntry> storedPayment(const QString &patientCode, const QString &date) {
    const Rows rows = db(Db::DbReg).query(LineOfDate, {patientCode, date});
    if (rows.isEmpty())
        return std::nullopt;
    const Row &row = rows.first();
    // Values are read by position: 1 is the date, 3 the designation, and 4 and 5 the cent amounts
    // turned into display form.
    return PaymentEntry{row.value(1), row.value(3), CentsToAmount(row.value(4)), CentsToAmount(row.value(5))};
}

SaveOutcome savePaymentLine(const QString &patientCode, const PaymentEntry &typed) {
    PaymentEntry entry = typed;
    // The date is written and keyed in its two-digit form, and its date number comes from that
    // same form.
    entry.date = twoDigitDate(typed.date);
    const std::optional<QString> dateNumber = actDateNumber(entry.date);
    if (!dateNumber)
        return SaveOutcome::refusedWith(WrongActDateMessage);
    if (entry.designation.isEmpty())
        return SaveOutcome::refusedWith(MissingDesignationMessage);
    const std::optional<QString> tariff = enteredAmount(entry.tariff);
    const std::optional<QString> paid = enteredAmount(entry.paid);
    // The test reads whole units: a line needs a tariff or a payment of at least one.
    if (!tariff || !paid || (integerValue(*tariff) <= 0 && integerValue(*paid) <= 0))
        return SaveOutcome::refusedWith(WrongAmountsMessage);
    const QString debit = AmountToCents(*tariff);
    const QString credit = AmountToCents(*paid);
    const QStringList key{patientCode, entry.date};
    Connection &account = db(Db::DbReg);
    // The line of the date is replaced: looked up, deleted and inserted again. On failure the
    // reference lists are left untouched.
    if (!replaceRow(account, {LineOfDate, key}, {DeleteLineOfDate, key},
                    {InsertLine, {patientCode, entry.date, *dateNumber, entry.designation, debit, credit}}))
        return SaveOutcome::StoreFailed;

    insertIfMissing(db(Db::tableDes), {QStringLiteral("Select * from ftabledes where des=?"), {entry.designation}},
                    {QStringLiteral("insert into ftabledes (des) values(?)"), {entry.designation}});
    // debit is in cents here, so a zero tariff adds nothing to the tariff list.
    if (integerValue(debit) > 0) {
        const QString tariffText = CentsToAmount(debit);
        insertIfMissing(db(Db::tableTarif), {QStringLiteral("Select * from ftableTarif where Tarif=?"), {tariffText}},
                        {QStringLiteral("insert into ftableTarif (Tarif) values(?)"), {tariffText}});
    }
    return SaveOutcome::Saved;
}

DeleteOutcome deletePaymentLine(const QString &patientCode, const QString &date) {
    // The date is checked as given, without the two-digit conversion the save applies.
    if (!checkDate(date))
        return DeleteOutcome::WrongDate;
    Connection &account = db(Db::DbReg);
    if (!account.exists(LineOfDate, {patientCode, date}))
        return DeleteOutcome::NoLine;
    // A failed delete also reports NoLine.
    return account.update(DeleteLineOfDate, {patientCode, date}) ? DeleteOutcome::Deleted : DeleteOutcome::NoLine;
}

QStringList designationChoices() {
    return firstColumn(Db::tableDes, QStringLiteral("Select * from ftableDes order by des"));
}

QStringList tariffChoices() {
    return firstColumn(Db::tableTarif, QStringLiteral("Select * from ftabletarif order by tarif"));
}
