#pragma once

#include "common/FieldRules.h"
#include "patients/PatientFields.h"
#include "store/Store.h"

#include <QtTest>

// Patients as a form holds them, and rows written straight into the tables, for the patient tests.

inline PatientFields typedPatient(const QString &name = QStringLiteral("BENALI KARIM"),
                                  const QString &birthDate = QStringLiteral("12/05/1979")) {
    return {QString(),
            name,
            birthDate,
            QStringLiteral("44"),
            QStringLiteral("ans"),
            QStringLiteral("M"),
            QStringLiteral("M"),
            QStringLiteral("2"),
            QStringLiteral("CARDIOLOGUE"),
            QStringLiteral("12 RUE DES LILAS"),
            QStringLiteral("0555 12 34 56"),
            QStringLiteral("HTA"),
            QStringLiteral("1790512345678")};
}

// Writes a row of every column of a table, in order.
inline void storeRow(Db file, const QStringList &values) {
    const TableDefinition &definition = tableDefinition(file);
    const QStringList marks(values.size(), QStringLiteral("?"));
    QVERIFY(db(file).update(
        QStringLiteral("insert into %1 values(%2)").arg(QLatin1String(definition.table), marks.join(u',')), values));
}

// A patient stored as a save would store it.
inline void storePatient(const PatientFields &p) {
    storeRow(Db::Dbpatient,
             {p.code, p.name, p.address, p.telephone, p.birthDate, dateNumberText(p.birthDate), p.age, p.ageUnit, p.sex,
              p.familySituation, p.children, p.profession, QString(), p.category, p.socialSecurity});
}

inline PatientFields storedPatientWith(const QString &code, const QString &name, const QString &birthDate,
                                       const QString &telephone = QStringLiteral("0555 00 00 00")) {
    PatientFields p = typedPatient(name, birthDate);
    p.code = code;
    p.telephone = telephone;
    storePatient(p);
    return p;
}

// `count` patients over several pages of a list, their names and birth dates often tied (the list then
// orders them by birth date, then as they were stored), an accented name among them and one patient
// stored with only a code and a name. Their list rows, in the list's order, as the table reads them.
inline QList<QStringList> storeManyPatients(int count) {
    const QStringList surnames{"BENALI", "ZITOUNI", "ÉLIAS", "MARTIN", "ABDOU", "EL HADDAD", "BENOIT"};
    const QStringList givenNames{"KARIM", "AMEL", "MARC", "LÉA", "OMAR"};
    const QStringList birthDates{"12/05/1979", "01/02/1990", "", "03/03/1985"};
    {
        Transaction transaction(db(Db::Dbpatient));
        for (int i = 0; i < count; ++i) {
            PatientFields p =
                typedPatient(surnames[i % surnames.size()] + u' ' + givenNames[(i / 3) % givenNames.size()],
                             birthDates[(i / 2) % birthDates.size()]);
            p.code = QString::number(i + 1);
            p.sex = i % 2 ? QStringLiteral("F") : QStringLiteral("M");
            p.telephone = QStringLiteral("0555 %1").arg(i, 6, 10, QLatin1Char('0'));
            storePatient(p);
        }
        db(Db::Dbpatient)
            .update(QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)"),
                    {QString::number(count + 1), QStringLiteral("MARTIN KARIM")});
        transaction.commit();
    }
    QList<QStringList> rows;
    for (const Row &row : db(Db::Dbpatient).query(QStringLiteral("Select * from fpatient order by nom,datenais,rowid")))
        rows << PatientFields::fromStored(row).listRow();
    return rows;
}

inline Rows tableRows(Db file, const QString &orderedQuery) {
    return db(file).query(orderedQuery);
}

inline Rows patientRows() {
    return tableRows(Db::Dbpatient, QStringLiteral("Select * from fpatient order by Codepatient"));
}

inline QStringList professions() {
    QStringList list;
    for (const Row &row : tableRows(Db::tablefonc, QStringLiteral("Select * from TableFonc order by fonc")))
        list << row.value(0);
    return list;
}
