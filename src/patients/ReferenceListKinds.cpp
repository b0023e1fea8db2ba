/*
 * Describes the three reference lists as constant ReferenceListKind values and runs the store work
 * any kind needs: reading every entry, adding a text once, and deleting a text. Each operation
 * takes the kind's SQL text, converts it from UTF-8, and runs it on the kind's connection with the
 * typed text as its only bound value, so a page needs nothing but its kind to reach its table.
 * Adding asks the table first and inserts only when the text is absent.
 */
#include "patients/ReferenceListKinds.h"

#include "store/Store.h"
#include "ui/Pictures.h"

// A function-local static, built on the first call; every later call returns the same object.
// Fields not named keep the struct's defaults, so medicines refuse an empty delete but leave the
// focus alone after a delete.
const ReferenceListKind &medicinesKind() {
    static const ReferenceListKind kind{
        .objectName = "medicinesPage",
        .tabCaption = " Table des médicaments",
        .picture = Picture::Capsules,
        .picturePlace = {10, 20},
        .headingX = 80,
        .heading = "TABLE DES MEDICAMENTS",
        .caption = "DESIGNATION DU MEDICAMENT:",
        .listTitle = "L I S T E    D E S    M E D I C A M E N T S",
        .listBackground = QColor(246, 211, 154),
        .listTop = 175,
        .db = Db::tablemedic,
        .fillQuery = "Select * from TableMedic order by medicament",
        .existsQuery = "Select * from TableMedic where medicament=?",
        .insert = "insert into TableMedic (medicament) values(?)",
        .remove = "delete from TableMedic where medicament=?",
        .emptyDeleteMessage = "Sélectionnez le médicament à supprimer ! ",
        .focusAfterRepeatedAdd = true,
    };
    return kind;
}

// Unlike medicines, no emptyDeleteMessage: an empty field goes on to the delete. The focus returns
// to the entry field after each delete.
const ReferenceListKind &diseasesKind() {
    static const ReferenceListKind kind{
        .objectName = "diseasesPage",
        .tabCaption = " Table des maladies",
        .picture = Picture::PatientInBed,
        .picturePlace = {10, 20},
        .headingX = 80,
        .heading = "TABLE DES MALADIES",
        .caption = "TYPE DE MALADIE:",
        .listTitle = "L I S T E    D E S    M A L A D I E S",
        .listBackground = QColor(205, 239, 212),
        .listTop = 175,
        .db = Db::tablemal,
        .fillQuery = "Select * from TableMal order by maladie",
        .existsQuery = "Select * from TableMal where maladie=?",
        .insert = "insert into TableMal (maladie) values(?)",
        .remove = "delete from TableMal where maladie=?",
        .focusAfterDelete = true,
    };
    return kind;
}

// Same behaviour as diseases; only the picture place, heading position and list top differ.
const ReferenceListKind &prescriptionsKind() {
    static const ReferenceListKind kind{
        .objectName = "prescriptionsPage",
        .tabCaption = " Table des prescriptions",
        .picture = Picture::HandWriting,
        .picturePlace = {10, 15},
        .headingX = 70,
        .heading = "TABLE DES PRESCRIPTIONS",
        .caption = "PRESCRIPTION:",
        .listTitle = "L I S T E    D E S    P R E S C R I P T I O N S",
        .listBackground = QColor(151, 221, 236),
        .listTop = 185,
        .db = Db::tablepres,
        .fillQuery = "Select * from TablePres order by pres",
        .existsQuery = "Select * from TablePres where pres=?",
        .insert = "insert into TablePres (pres) values(?)",
        .remove = "delete from TablePres where pres=?",
        .focusAfterDelete = true,
    };
    return kind;
}

QStringList referenceEntries(const ReferenceListKind &kind) {
    QStringList entries;
    // Only column 0 of each row is kept, so fillQuery's first selected column must be the text.
    db(kind.db).forEachRow(QString::fromUtf8(kind.fillQuery), {},
                           [&entries](const Row &row) { entries << row.value(0); });
    return entries;
}

AddOutcome addReferenceEntry(const ReferenceListKind &kind, const QString &text) {
    // Returns before any store access, so an empty text never reaches the existence query.
    if (text.isEmpty())
        return AddOutcome::Empty;
    Connection &connection = db(kind.db);
    bool ok = true;
    // ok tells a failed query apart from one that found no row; both give an empty result. Typing
    // "ASPIRINE" twice gives Added and then Present, and the second time nothing is written.
    const Rows present = connection.query(QString::fromUtf8(kind.existsQuery), {text}, &ok);
    if (!ok)
        return AddOutcome::Failed;
    if (!present.isEmpty())
        return AddOutcome::Present;
    // The insert's boolean result alone decides between Added and Failed.
    return connection.update(QString::fromUtf8(kind.insert), {text}) ? AddOutcome::Added : AddOutcome::Failed;
}

bool deleteReferenceEntry(const ReferenceListKind &kind, const QString &text) {
    // The text goes to the store unchanged; an empty text matches only an entry whose text is
    // empty.
    return db(kind.db).update(QString::fromUtf8(kind.remove), {text});
}
