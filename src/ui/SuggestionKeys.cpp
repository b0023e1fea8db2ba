/*
 * Carries the keyboard between text fields and a suggestion list. One event filter sits on the
 * list and on every watched field. Down in the field the list serves now moves into the list at
 * its first row, and Up on the first row goes back to that field. Enter in the list emits the
 * list's rowChosen for the current row, then calls the go-on function with the served field.
 * m_from keeps the field the keyboard came from, for the way back.
 */
#include "ui/SuggestionKeys.h"

#include "ui/ReportList.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isEnter(const QKeyEvent *key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool withoutModifier(const QKeyEvent *key) {
    // Keypad keys count as unmodified, so the keypad's Enter and arrows act like the main ones.
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

SuggestionKeys::SuggestionKeys(ReportList *list, ServedField servedField, GoOn goOn)
    : QObject(list), m_list(list), m_servedField(std::move(servedField)), m_goOn(std::move(goOn)) {
    m_list->setChoosesOnEnterOnly(true);
    // The filter is the list's child, so it lives as long as the list it watches.
    m_list->installEventFilter(this);
}

void SuggestionKeys::watch(QLineEdit *field) {
    field->installEventFilter(this);
}

bool SuggestionKeys::eventFilter(QObject *watched, QEvent *event) {
    const bool press = event->type() == QEvent::KeyPress;
    // ShortcutOverride is caught too: accepting it for Enter keeps a window shortcut from taking
    // the key before the list gets its press.
    if (!press && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_list) {
        // Enter in the list belongs to the list, not to the window's Enter chain.
        if (isEnter(key) && withoutModifier(key)) {
            event->accept();
            if (press)
                takeSelected();
            // Only the press is consumed; the accepted override is let through so that the press
            // still follows.
            return press;
        }
        // With no field remembered, Up on the first row is left to the list.
        if (press && key->key() == Qt::Key_Up && withoutModifier(key) && m_list->currentRowIndex() <= 0 && m_from) {
            m_from->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (press && field && key->key() == Qt::Key_Down && withoutModifier(key))
        return enterList(field);
    return QObject::eventFilter(watched, event);
}

bool SuggestionKeys::enterList(QLineEdit *field) {
    // The key stays with the field when the list serves another field or has nothing to offer.
    if (field != m_servedField() || m_list->rowCount() == 0)
        return false;
    m_from = field;
    m_list->setFocus(Qt::OtherFocusReason);
    // Leaving the field may have refilled the list for it.
    if (m_list->rowCount() == 0 || m_servedField() != field) {
        field->setFocus(Qt::OtherFocusReason);
        // Down is still consumed, so the caret in the field does not move either.
        return true;
    }
    m_list->selectRow(0);
    m_list->scrollToTop();
    return true;
}

void SuggestionKeys::takeSelected() {
    const int row = m_list->currentRowIndex();
    QLineEdit *field = m_servedField();
    // With no current row or no served field, Enter does nothing at all.
    if (row < 0 || !field)
        return;
    emit m_list->rowChosen(row);
    // The window may have moved on itself; otherwise the keyboard goes back where it came from.
    if (m_list->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
    if (m_goOn)
        m_goOn(field);
}
