/*
 * Builds the page where the practice's certificate and sick-leave models are edited: a name, a
 * document choice, ModelLineCount capital-letter lines, three buttons and a list of the saved
 * models. The constructor reads the models once into m_models, and fill mirrors them in the list
 * row for row, so a chosen row maps straight back to its model. Save and remove work on a copy of
 * the collection and replace m_models and refill the list only once the write is not refused, then
 * clear the fields. Enter walks the focus from the name or document to each line in turn and saves
 * from the last.
 */
#include "patients/DocumentModelPage.h"

#include "common/FieldRules.h"
#include "platform/Messages.h"
#include "print/ScreenFonts.h"
#include "ui/ActWindowParts.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor ModelListBackground{227, 238, 172};

// Any document other than SickLeave is captioned as a medical certificate; the same caption serves
// the combo box and the list's Document column.
QString documentCaption(ModelDocument document) {
    return document == ModelDocument::SickLeave ? QStringLiteral("Congé de maladie")
                                                : QStringLiteral("Certificat médical");
}

QPushButton *pageButton(QWidget *page, const QRect &place, const QString &text, const char *name,
                        const QString &accessibleName) {
    QPushButton *button = Place::button(page, place, text);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(accessibleName);
    return button;
}

} // namespace

DocumentModelPage::DocumentModelPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("modelsPage"));
    QLabel *heading = Place::label(this, {20, 30, 500, 30}, QStringLiteral("MODELES DE CERTIFICATS ET DE CONGES"));
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(screenFont(ScreenFont::Arial11Bold));
    Place::frame(this, {10, 70, 700, 230})->setObjectName(QStringLiteral("frame"));

    Place::label(this, {20, 85, 110, 20}, QStringLiteral("Nom du modèle :"));
    m_name = Place::field(this, {130, 85, 300, 20});
    m_name->setObjectName(QStringLiteral("modelName"));
    m_name->setAccessibleName(QStringLiteral("Nom du modèle"));
    Place::label(this, {450, 85, 70, 20}, QStringLiteral("Document :"));
    m_document = new QComboBox(this);
    m_document->setObjectName(QStringLiteral("modelDocument"));
    m_document->setAccessibleName(QStringLiteral("Document du modèle"));
    m_document->setGeometry(520, 85, 180, 20);
    // Each item carries the document's int value as data, which showModel looks up with findData
    // and typedModel reads back with currentData.
    for (ModelDocument document : {ModelDocument::Certificate, ModelDocument::SickLeave})
        m_document->addItem(documentCaption(document), int(document));

    for (int line = 0; line < ModelLineCount; ++line) {
        // Lines stack 22 pixels apart from y 110, so the fourth line (index 3) sits at y 176;
        // object and accessible names count from 1.
        m_lines[line] = Place::capitalsField(this, {20, 110 + 22 * line, 680, 20});
        m_lines[line]->setObjectName(QStringLiteral("modelLine%1").arg(line + 1));
        m_lines[line]->setAccessibleName(QStringLiteral("Ligne %1 du modèle").arg(line + 1));
    }
    Place::label(this, {20, 245, 680, 40},
                 QStringLiteral("Champs remplis au choix du modèle : «NOM», «AGE», «NAISSANCE», «DATE», «JOURS» "
                                "(demandé), «FIN» (dernier jour : DATE + JOURS - 1). << et >> valent « et »."))
        ->setWordWrap(true);

    connect(pageButton(this, {10, 310, 200, 30}, QStringLiteral("(#ALT+SUP) Supprimer le modèle"), "deleteModelButton",
                       QStringLiteral("Supprimer le modèle")),
            &QPushButton::clicked, this, &DocumentModelPage::remove);
    connect(pageButton(this, {300, 310, 130, 30}, QStringLiteral("(#F6) Nouveau modèle"), "newModelButton",
                       QStringLiteral("Nouveau modèle")),
            &QPushButton::clicked, this, &DocumentModelPage::clearFields);
    connect(pageButton(this, {590, 310, 120, 30}, QStringLiteral("(#F5) Valider"), "validateModelButton",
                       QStringLiteral("Valider le modèle")),
            &QPushButton::clicked, this, &DocumentModelPage::save);

    m_list = Place::list(
        this, {10, 350, 700, 250},
        {{QStringLiteral("Modèle"), 250}, {QStringLiteral("Document"), 130}, {QStringLiteral("Première ligne"), 300}});
    m_list->setObjectName(QStringLiteral("modelList"));
    m_list->setAccessibleName(QStringLiteral("Liste des modèles"));
    m_list->setColours(Qt::black, ModelListBackground);
    connect(m_list, &ReportList::rowChosen, this, &DocumentModelPage::showModel);

    // A non-empty notice is shown, but whatever models came with it are still kept and listed.
    const DocumentModelFile::Loaded loaded = loadPracticeModels();
    if (!loaded.notice.isEmpty())
        Messages::show(QStringLiteral("Info"), loaded.notice);
    m_models = loaded.models;
    fill();
}

void DocumentModelPage::fill() {
    QList<QStringList> rows;
    for (const DocumentModel &model : std::as_const(m_models))
        rows << QStringList{model.name, documentCaption(model.document), model.lines.value(0)};
    m_list->setRows(rows);
}

void DocumentModelPage::showModel(int row) {
    // Rows outside the models, such as -1, are ignored and leave the fields as they are.
    if (row < 0 || row >= m_models.size())
        return;
    const DocumentModel &model = m_models[row];
    m_name->setText(model.name);
    // findData gives -1 for a document no item carries, which leaves the combo box with no current
    // item.
    m_document->setCurrentIndex(m_document->findData(int(model.document)));
    for (int line = 0; line < ModelLineCount; ++line)
        m_lines[line]->setText(model.lines.value(line));
}

DocumentModel DocumentModelPage::typedModel() const {
    // Only the name is trimmed; every line is kept as typed, empty ones included, so a model
    // always holds ModelLineCount lines.
    DocumentModel model{trimSpaces(m_name->text()), ModelDocument(m_document->currentData().toInt()), {}};
    for (const QLineEdit *line : m_lines)
        model.lines << line->text();
    return model;
}

void DocumentModelPage::save() {
    const DocumentModel model = typedModel();
    // The non-empty problem text both stops the save and is the message shown.
    if (const QString problem = modelProblem(model); !problem.isEmpty()) {
        Messages::error(problem);
        return;
    }
    const QList<DocumentModel> models = withModel(m_models, model);
    // A refused write keeps the list and the fields as they were.
    if (toldRefusal(savePracticeModels(models)))
        return;
    m_models = models;
    fill();
    clearFields();
}

void DocumentModelPage::remove() {
    const DocumentModel model = typedModel();
    // Models are matched by name and document together; an unchanged count means none matched, and
    // nothing is written.
    const QList<DocumentModel> models = withoutModel(m_models, model.name, model.document);
    if (models.size() == m_models.size()) {
        Messages::error(QStringLiteral("Aucun modèle de ce nom pour ce document !"));
        return;
    }
    if (toldRefusal(savePracticeModels(models)))
        return;
    m_models = models;
    fill();
    clearFields();
}

// The document choice is not reset, so a new model starts on the document last chosen or shown.
void DocumentModelPage::clearFields() {
    m_name->clear();
    for (QLineEdit *line : m_lines)
        line->clear();
    m_name->setFocus();
}

// Returns true when Enter was used here; false leaves it to the caller.
bool DocumentModelPage::enterPressed(QWidget *focused) {
    if (focused == m_name || focused == m_document) {
        m_lines[0]->setFocus();
        return true;
    }
    for (int line = 0; line < ModelLineCount - 1; ++line)
        if (focused == m_lines[line]) {
            m_lines[line + 1]->setFocus();
            return true;
        }
    if (focused == m_lines[ModelLineCount - 1]) {
        // Enter on the last line goes through the same checks and messages as the Valider button.
        save();
        return true;
    }
    return false;
}
