#pragma once

#include <QObject>
#include <functional>

class QLineEdit;
class ReportList;

// Brings the keyboard to a suggestion list beside the fields it serves: Down in the field the list serves
// moves into the list on its first entry, Up on the first entry goes back; Enter takes the selected entry
// as a click does (the list's rowChosen) and goes on from the field as Enter there would. The mouse keeps
// working as before.
class SuggestionKeys : public QObject {
public:
    // The field the list serves now (nullptr: none); what Enter does next from that field.
    using ServedField = std::function<QLineEdit *()>;
    using GoOn = std::function<void(QLineEdit *field)>;

    SuggestionKeys(ReportList *list, ServedField servedField, GoOn goOn);

    // Down in this field reaches the list while the list serves it.
    void watch(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enterList(QLineEdit *field);
    void takeSelected();

    ReportList *m_list;
    ServedField m_servedField;
    GoOn m_goOn;
    QLineEdit *m_from = nullptr; // the field the keyboard came from
};
