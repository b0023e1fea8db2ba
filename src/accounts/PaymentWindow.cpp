#include "accounts/PaymentWindow.h"

#include "accounts/AccountStatement.h"
#include "accounts/Payments.h"
#include "common/Amounts.h"
#include "common/FieldRules.h"
#include "platform/Messages.h"
#include "ui/ActWindowParts.h"
#include "ui/ColumnAlignment.h"
#include "ui/DateField.h"
#include "ui/PrintNotice.h"
#include "ui/RecordLink.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace {

const QColor LinesText{255, 255, 255};
const QColor LinesBackground{102, 12, 65};
const QColor BalanceText{255, 209, 93};
const QColor BalanceBackground{12, 74, 182};
constexpr int BalanceColumn = 4;

QComboBox *choice(QWidget *parent, const QRect &place, const char *name) {
    auto *widget = new QComboBox(parent);
    widget->setEditable(false);
    widget->setGeometry(place);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template <typename Widget> Widget *named(Widget *widget, const char *name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The final balance stands out on the last line, in the list's colours for it, from `fewest` lines on.
void highlightFinalBalance(ReportList *list, const QColor &background, const QColor &text, int fewest) {
    if (list->rowCount() < std::max(fewest, 1) || !background.isValid())
        return;
    const int last = list->rowCount() - 1;
    list->setCellBackground(last, BalanceColumn, background);
    list->setCellTextColour(last, BalanceColumn, text);
}

// The list takes the change in place; the colours of its final balance move to the new last line.
void applyChange(ReportList *list, const AccountLedger::Change &change, const QColor &background, const QColor &text,
                 int fewestHighlighted) {
    if (list->rowCount() > 0)
        list->clearCellColours(list->rowCount() - 1, BalanceColumn);
    list->replaceRows(change.first, change.count, change.rows);
    highlightFinalBalance(list, background, text, fewestHighlighted);
}

} // namespace

PaymentWindow::PaymentWindow(RecordLink &record)
    : SectionWindow(QStringLiteral("REGLEMENTS ET SOLDES"), "paymentWindow", Section::Payments, record, {700, 510}) {
    // Created in the order of the Tab key. The dates an act may have: from 1970 to the end of this year.
    m_date = placeHeadingAndTypedDate(this, QStringLiteral("REGLEMENTS / SOLDES"), QDate(1970, 1, 1));
    Place::frame(this, {10, 45, 550, 85});
    m_designation = named(Place::capitalsField(this, {20, 58, 250, 20}), "designationField");
    m_designationChoice = choice(this, {20, 80, 250, 20}, "designationChoice");
    Place::centredLabel(this, {20, 102, 250, 20}, QStringLiteral("DESIGNATION"));
    m_tariff = named(Place::field(this, {280, 58, 100, 20}), "tariffField");
    m_tariffChoice = choice(this, {280, 80, 100, 20}, "tariffChoice");
    Place::centredLabel(this, {280, 102, 100, 20}, QStringLiteral("TARIF A PAYER"));
    m_paid = named(Place::field(this, {440, 58, 100, 20}), "paidField");
    Place::centredLabel(this, {440, 102, 100, 20}, QStringLiteral("MONTANT VERSE"));

    placeButtons(138, QStringLiteral("(#ALT+SUP) Supprimer"));

    m_lines = named(Place::list(this, {10, 178, 550, 250},
                                {{QStringLiteral("Date"), 80},
                                 {QStringLiteral("Designation"), 200},
                                 {QStringLiteral("Débit"), 80},
                                 {QStringLiteral("Crédit"), 80},
                                 {QStringLiteral("Solde"), 80}}),
                    "linesList");
    m_lines->setColours(LinesText, LinesBackground);
    for (const auto &[column, kind] : {std::pair{0, 2}, {2, 1}, {3, 1}, {4, 1}})
        SetColumnAlignment(m_lines, column, kind);
    connect(m_lines, &ReportList::rowChosen, this, &PaymentWindow::takeLine);

    placePrintButton(438);

    loadLines();
    loadChoices();
    connect(m_designationChoice, &QComboBox::currentIndexChanged, this,
            [this] { takeChoice(m_designationChoice, m_designation, m_tariff); });
    connect(m_tariffChoice, &QComboBox::currentIndexChanged, this,
            [this] { takeChoice(m_tariffChoice, m_tariff, m_paid); });
    m_shown = typedLine();
    showLineOfDate();
    connect(m_date, &DateField::dateEntered, this, &PaymentWindow::showLineOfDate);
    m_date->setFocus();
}

void PaymentWindow::loadLines() {
    m_ledger.read(patientCode());
    m_lines->setRows(CompactRows(m_ledger.rows()));
    // The final balance stands out once there is a running balance to read.
    highlightFinalBalance(m_lines, BalanceBackground, BalanceText, 2);
    // The record shows the same lines; it reads them again only when it does not hold them.
    if (record().sectionList(Section::Payments)->rowCount() != m_ledger.size())
        reloadRecordSection();
}

void PaymentWindow::dayChanged(const QString &date) {
    // The record's list follows in place when it holds the lines the window held, in its own colours.
    ReportList *recordLines = record().sectionList(Section::Payments);
    const int recordLast = recordLines->rowCount() - 1;
    const bool recordFollows = recordLast >= 0 && recordLines->rowCount() == m_ledger.size();
    const QColor recordBackground = recordFollows ? recordLines->cellBackground(recordLast, BalanceColumn) : QColor();
    const QColor recordText = recordFollows ? recordLines->cellTextColour(recordLast, BalanceColumn) : QColor();
    const AccountLedger::Change change = m_ledger.dayChanged(patientCode(), date);
    if (change.count == 0 && change.rows.isEmpty())
        return;
    applyChange(m_lines, change, BalanceBackground, BalanceText, 2);
    if (recordFollows) {
        applyChange(recordLines, change, recordBackground, recordText, 1);
        recordLines->scrollToBottom(); // as the record shows a section it fills
    } else {
        reloadRecordSection();
    }
}

void PaymentWindow::loadChoices() {
    // Filled once: what a save adds is offered from the next opening on.
    for (const auto &[box, entries] :
         {std::pair{m_designationChoice, designationChoices()}, std::pair{m_tariffChoice, tariffChoices()}}) {
        box->clear();
        box->addItems(entries);
        box->setCurrentIndex(-1);
    }
}

void PaymentWindow::clearFields() {
    showLine({QString(), QString(), QString()});
}

QStringList PaymentWindow::typedLine() const {
    return {m_designation->text(), m_tariff->text(), m_paid->text()};
}

void PaymentWindow::showLine(const QStringList &designationTariffPaid) {
    m_designation->setText(designationTariffPaid.value(0));
    m_tariff->setText(designationTariffPaid.value(1));
    m_paid->setText(designationTariffPaid.value(2));
    m_shown = designationTariffPaid;
}

// The day's stored line comes into the form, amounts as the list shows them: a later payment of the
// day is added to the amount paid there. A date without a line empties the form when it still shows
// the line of another date, and keeps what the user has typed.
void PaymentWindow::showLineOfDate() {
    if (const std::optional<PaymentEntry> entry = storedPayment(patientCode(), m_date->dateText())) {
        showLine({entry->designation, entry->tariff, entry->paid});
        m_storedLineShown = true;
    } else if (typedLine() == m_shown) {
        clearFields();
    }
}

void PaymentWindow::takeLine(int row) {
    if (m_lines->currentRowIndex() < 0)
        return;
    const QString date = m_lines->cell(row, 0);
    clearFields();
    if (const std::optional<PaymentEntry> entry = storedPayment(patientCode(), date)) {
        m_date->setDate(typedDay(entry->date));
        showLine({entry->designation, entry->tariff, entry->paid});
    }
}

void PaymentWindow::takeChoice(QComboBox *choice, QLineEdit *field, QWidget *next) {
    const QString text = choice->currentText();
    if (choice->currentIndex() < 0 || text.isEmpty())
        return;
    field->setText(text);
    choice->setCurrentIndex(-1);
    next->setFocus();
}

// The date typed is taken first: when it brings the day's stored line into the form, the user sees it
// before anything is saved. After a save the form shows the line as stored.
void PaymentWindow::save() {
    m_storedLineShown = false;
    if (!m_date->takeTypedDate() || m_storedLineShown)
        return;
    const SaveOutcome outcome =
        savePaymentLine(patientCode(), {m_date->dateText(), m_designation->text(), m_tariff->text(), m_paid->text()});
    if (toldRefusal(outcome))
        return;
    // A store failure has been reported; the fields keep what was typed.
    if (outcome == SaveOutcome::Saved) {
        if (const std::optional<PaymentEntry> entry = storedPayment(patientCode(), m_date->dateText()))
            showLine({entry->designation, entry->tariff, entry->paid});
        m_date->setFocus();
    }
    dayChanged(m_date->dateText());
}

void PaymentWindow::remove() {
    if (!m_date->takeTypedDate())
        return;
    const DeleteOutcome outcome = deletePaymentLine(patientCode(), m_date->dateText());
    if (outcome == DeleteOutcome::WrongDate) {
        Messages::error(WrongActDateMessage);
        return;
    }
    if (outcome == DeleteOutcome::Deleted)
        clearFields();
    dayChanged(m_date->dateText());
}

void PaymentWindow::print() {
    toldPrintOutcome(printAccountStatement(patientCode(), record().header().name));
}

void PaymentWindow::enterPressed(QWidget *focused) {
    if (focused == m_date) {
        if (m_date->takeTypedDate())
            m_designation->setFocus();
    } else if (focused == m_designation) {
        m_tariff->setFocus();
    } else if (focused == m_tariff) {
        m_paid->setFocus();
    } else if (focused == m_paid) {
        save();
    }
}

void openPaymentWindow(RecordLink &record) {
    PaymentWindow window(record);
    window.run();
}
