/*
 * Defines the three dated-line configurations: prescription, analyses and radiology. Each is a
 * function-local static built on the first call and returned by reference. Each one sets the
 * window layout, the SQL for its own line table with parameters bound in the order the struct's
 * comments give, and the two reference lists that feed the suggestions. Fields left out keep the
 * struct defaults. Radiology sets no latestEarlierDate, so it offers no renewal. Analyses and
 * radiology set no missingSecond, so their second text may be empty. Prescription sets a text
 * colour instead of a background.
 */
#include "record/DatedLineKinds.h"

#include "print/ScreenFonts.h"

namespace {

// The shared background of the lines list for analyses and radiology. Prescription leaves its
// background invalid, which the window replaces with the list palette's base colour.
const QColor LinesBackground{253, 229, 179};

} // namespace

const DatedLineKind &prescriptionKind() {
    // Prescription is the only kind whose update binds the designation: datenum, pres and posol,
    // then the patient, date and old pres. Editing a line may therefore rename it. Its first field
    // also merges the medicines table into the prescribed-items suggestions. Renewal copies the
    // posologies as well, and a posology is required. Its lines at opening are ordered by datenum
    // before the order value, while a chosen date orders by the order value and rowid only. A
    // click on a line empties the suggestion list.
    static const DatedLineKind kind{
        .section = Section::Prescription,
        .objectName = "prescriptionWindow",
        .windowTitle = "ORDONNANCE",
        .dateTitle = "ORDONNANCE DU ",
        .dateTitleFont = ScreenFont::Trebuchet11Bold,
        .frame = {10, 10, 550, 85},
        .datePlaces = {.title = {20, 23, 140, 20}, .date = {160, 23, 90, 20}, .prompt = {300, 23, 150, 20}},
        .firstCaption = "PRESCRIPTION",
        .secondCaption = "POSOLOGIE",
        .lineColumns = {{QStringLiteral("Prescription"), 300}, {QStringLiteral("Posologie"), 200}},
        .linesText = QColor(133, 77, 154),
        .db = Db::Dbord,
        .datesQuery = "Select min(datenum),dateEx from fOrd where codepatient=? group by dateEx order by 1",
        .actLinesQuery =
            "Select * from fOrd where codepatient=? and dateEx=? order by datenum,cast(ordre as integer),rowid",
        .chosenDateQuery = "Select * from fOrd where codepatient=? and dateEx=? order by cast(ordre as integer),rowid",
        .lineExists = "Select * from fOrd where codepatient=? and dateEx=? and pres=?",
        .updateLine = "Update fOrd set datenum=?,pres=?,posol=? where codepatient=? and dateEx=? and pres=?",
        .updateChangesDesignation = true,
        .insertLine = "insert into fOrd (Codepatient,dateEx,datenum,ordre,pres,posol) values(?,?,?,?,?,?)",
        .lastOrder = "select max(cast(ordre as integer)) from fOrd where codepatient=? and dateEx=?",
        .deleteLine = "Delete from fOrd where codepatient=? And dateEx=? And pres=?",
        .first = {.db = Db::tablepres,
                  .mode = "PRES",
                  .suggestions = "select * from TablePres order by pres",
                  .lookup = "Select * from TablePres where pres=?",
                  .insert = "insert into TablePres (Pres) values(?)",
                  .alsoDb = Db::tablemedic,
                  .alsoSuggestions = "select * from TableMedic order by medicament"},
        .second = {.db = Db::tableposol,
                   .mode = "POSOL",
                   .suggestions = "select * from TablePosol order by posol",
                   .lookup = "Select * from TablePosol where Posol=?",
                   .insert = "insert into TablePosol (Posol) values(?)"},
        .missingFirst = "Prescription incorrecte !",
        .missingSecond = "Posologie incorrecte !",
        .latestEarlierDate = "select dateEx from fOrd where codepatient=? and datenum>=0 and datenum<? "
                             "order by datenum desc limit 1",
        .renewsSecond = true,
        .renewTip = "Renouveler l'ordonnance précédente (F8)",
        .noEarlierAct = "Aucune ordonnance antérieure au %1 : rien à renouveler.",
        .renewedAlready = "Les lignes de l'ordonnance du %1 sont déjà toutes dans celle-ci.",
        .notRenewed = "Ces lignes de l'ordonnance du %1 n'ont pas été recopiées :\n%2",
        .lineClickClearsSuggestions = true,
        .printTitle = "P  R  E  S  C  R  I  P  T  I  O  N",
    };
    // Built once; every later call returns the same object.
    return kind;
}

const DatedLineKind &analysesKind() {
    // Analyses update only datenum and Res, keeping the designation. Results go to TableRes under
    // kind "A", whose insert binds Ra before Res. Renewal is offered, but renewsSecond stays
    // false, so earlier results are not carried into the new request. A result taken from the
    // suggestions keeps the focus in the second field.
    static const DatedLineKind kind{
        .section = Section::Analyses,
        .objectName = "analysesWindow",
        .windowTitle = "ANALYSES MEDICALES",
        .dateTitle = "ANALYSES MEDICALES DU ",
        .dateTitleFont = ScreenFont::Trebuchet9Bold,
        .frame = {10, 10, 550, 100},
        .datePlaces = {.title = {20, 23, 160, 20}, .date = {180, 23, 90, 20}, .prompt = {300, 23, 150, 20}},
        .firstCaption = "ANALYSE",
        .secondCaption = "RESULTAT",
        .lineColumns = {{QStringLiteral("ANALYSES"), 250}, {QStringLiteral("RESULTATS"), 150}},
        .linesBackground = LinesBackground,
        .db = Db::Dbanal,
        .datesQuery = "Select min(datenum),dateEx from fAnal where codepatient=? group by dateEx order by 1",
        .actLinesQuery = "Select * from fanal where codepatient=? and dateEx=? order by cast(ordre as integer),rowid",
        .chosenDateQuery = "Select * from fanal where codepatient=? and dateEx=? order by cast(ordre as integer),rowid",
        .lineExists = "Select * from fanal where codepatient=? and dateEx=? and anal=?",
        .updateLine = "Update fanal set datenum=?,Res=? where codepatient=? and dateEx=? and anal=?",
        .insertLine = "insert into fanal (Codepatient,dateEx,datenum,ordre,anal,Res) values(?,?,?,?,?,?)",
        .lastOrder = "select max(cast(ordre as integer)) from fanal where codepatient=? and dateEx=?",
        .deleteLine = "Delete from fanal where codepatient=? And dateEx=? And anal=?",
        .first = {.db = Db::tableanal,
                  .mode = "ANAL",
                  .suggestions = "select * from Tableanal order by anal",
                  .lookup = "Select * from Tableanal where anal=?",
                  .insert = "insert into Tableanal (anal) values(?)"},
        .second = {.db = Db::tableres,
                   .mode = "RES",
                   .suggestions = "select * from TableRes order by Res",
                   .lookup = "Select * from TableRes where Res=?",
                   .insert = "insert into TableRes (Ra,Res) values(?,?)",
                   .kind = "A"},
        .missingFirst = "type d'analyse incorrecte !",
        .latestEarlierDate = "select dateEx from fanal where codepatient=? and datenum>=0 and datenum<? "
                             "order by datenum desc limit 1",
        .renewTip = "Renouveler la demande d'analyses précédente (F8)",
        .noEarlierAct = "Aucune demande d'analyses antérieure au %1 : rien à renouveler.",
        .renewedAlready = "Les analyses du %1 sont déjà toutes dans cette demande.",
        .notRenewed = "Ces analyses du %1 n'ont pas été recopiées :\n%2",
        .secondSuggestionFocusesSecond = true,
        .printTitle = "A  N  A  L  Y  S  E  S",
    };
    return kind;
}

const DatedLineKind &radiologyKind() {
    // Radiology shares TableRes with analyses and is told apart by kind "R". With no
    // latestEarlierDate, the window places no renew button and the renew key falls through to the
    // base window. Its modes "Radio" and "Res" are compared only against this kind's own strings,
    // so their spelling only has to match within the kind.
    static const DatedLineKind kind{
        .section = Section::Radiology,
        .objectName = "radiologyWindow",
        .windowTitle = "RADIOLOGIE / ECHOGRAPHIE",
        .dateTitle = "RADIOLOGIE/ECHOGRAPHIE DU",
        .dateTitleFont = ScreenFont::Trebuchet9Bold,
        .frame = {10, 10, 550, 100},
        .datePlaces = {.title = {20, 23, 180, 20}, .date = {200, 23, 90, 20}, .prompt = {320, 23, 150, 20}},
        .firstCaption = "DESIGNATION",
        .secondCaption = "RESULTAT",
        .lineColumns = {{QStringLiteral("DESIGNATION"), 250}, {QStringLiteral("RESULTATS"), 150}},
        .linesBackground = LinesBackground,
        .db = Db::Dbradio,
        .datesQuery = "Select min(datenum),dateEx from fradio where codepatient=? group by dateEx order by 1",
        .actLinesQuery = "Select * from fRadio where codepatient=? and dateEx=? order by cast(ordre as integer),rowid",
        .chosenDateQuery =
            "Select * from fradio where codepatient=? and dateEx=? order by cast(ordre as integer),rowid",
        .lineExists = "Select * from fRadio where codepatient=? and dateEx=? and radio=?",
        .updateLine = "Update fRadio set datenum=?,Res=? where codepatient=? and dateEx=? and radio=?",
        .insertLine = "insert into fRadio (Codepatient,dateEx,datenum,ordre,Radio,Res) values(?,?,?,?,?,?)",
        .lastOrder = "select max(cast(ordre as integer)) from fRadio where codepatient=? and dateEx=?",
        .deleteLine = "Delete from fRadio where codepatient=? And dateEx=? And radio=?",
        .first = {.db = Db::tableradio,
                  .mode = "Radio",
                  .suggestions = "select * from TableRadio order by Radio",
                  .lookup = "Select * from TableRadio where Radio=?",
                  .insert = "insert into TableRadio (Radio) values(?)"},
        .second = {.db = Db::tableres,
                   .mode = "Res",
                   .suggestions = "select * from TableRes order by Res",
                   .lookup = "Select * from TableRes where Res=?",
                   .insert = "insert into TableRes (RA,Res) values(?,?)",
                   .kind = "R"},
        .missingFirst = "La désignation est incorrecte !",
        .secondSuggestionFocusesSecond = true,
        .printTitle = "R  A  D  I  O  L  O  G  I  E",
    };
    return kind;
}
