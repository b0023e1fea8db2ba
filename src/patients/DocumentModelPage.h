#pragma once

#include "acts/DocumentModels.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class ReportList;

// The page of the tables window where the practice keeps its models of certificates and sick leaves: a
// model's name, its document and its six lines, Validate and Delete, and the list of the models. A click
// on a row shows that model, ready to be changed or deleted. The list is the file of the data folder;
// until the practice saves a model it is the program's own.
class DocumentModelPage : public QWidget {
    Q_OBJECT
public:
    explicit DocumentModelPage(QWidget *parent);

    QLineEdit *nameField() const { return m_name; }
    QComboBox *documentChooser() const { return m_document; }
    QLineEdit *lineField(int line) const { return m_lines[line]; }
    ReportList *list() const { return m_list; }
    const QList<DocumentModel> &models() const { return m_models; }

    // Enter goes from the name through the six lines; in the last line it saves. False when the focus
    // is not on this page's fields.
    bool enterPressed(QWidget *focused);
    // Keeps the model of the fields in place of the one of the same name and document (F5, Validate).
    void save();
    // Deletes the model named in the fields (Alt+Delete, Delete).
    void remove();
    // Empties the fields for a new model.
    void clearFields();

private:
    void fill();
    void showModel(int row);
    DocumentModel typedModel() const;

    QLineEdit *m_name = nullptr;
    QComboBox *m_document = nullptr;
    std::array<QLineEdit *, ModelLineCount> m_lines{};
    ReportList *m_list = nullptr;
    QList<DocumentModel> m_models;
};
