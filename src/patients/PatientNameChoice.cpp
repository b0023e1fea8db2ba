#include "patients/PatientNameChoice.h"

#include "patients/PatientListReads.h"
#include "store/ReferenceLists.h"
#include "store/Store.h"
#include "ui/SourceListModel.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

namespace {

// The first name, in the lists' order, that begins with the typed text.
QStringList firstNameBeginning(const QString &typed) {
    if (typed.isEmpty())
        return {};
    QString sql = QStringLiteral("Select nom from fpatient where nom>=?");
    QStringList values{typed};
    if (const QString upperEnd = nextPrefix(typed); !upperEnd.isEmpty()) {
        sql += QStringLiteral(" and nom<?");
        values << upperEnd;
    }
    sql += QStringLiteral(" order by nom,datenais,rowid limit 1");
    Connection &patients = db(Db::Dbpatient);
    // A key typed never waits long for a file another program holds; nothing is then completed.
    const Connection::BriefQuietReads brief(patients);
    bool ok = true;
    const Rows rows = patients.query(sql, values, &ok);
    return ok && !rows.isEmpty() ? QStringList{rows.first().value(0)} : QStringList();
}

} // namespace

int PatientNameSource::rowCount() {
    m_total = storedPatientCount({});
    return m_total;
}

CompactRows PatientNameSource::rows(int first, int count) {
    return storedPatientNameRange(first, count, m_total);
}

std::optional<int> PatientNameSource::rowWithText(const QString &text) {
    return storedPatientsNamedBefore(text);
}

void offerEveryPatientName(QComboBox *choice, SourceListModel *names) {
    if (choice->model() == names)
        return;
    choice->setModel(names);
    // Every row as high as the first: the list is laid out without asking for every name.
    if (auto *view = qobject_cast<QListView *>(choice->view()))
        view->setUniformItemSizes(true);
    if (!choice->lineEdit())
        return;
    auto *completer = new QCompleter(choice);
    auto *beginning = new QStringListModel(completer);
    completer->setModel(beginning);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    choice->setCompleter(completer);
    QObject::connect(choice->lineEdit(), &QLineEdit::textEdited, completer,
                     [beginning](const QString &typed) { beginning->setStringList(firstNameBeginning(typed)); });
}
