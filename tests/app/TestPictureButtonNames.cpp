#include "app/MainWindow.h"
#include "app/PracticeWindow.h"
#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "journals/JournalsWindow.h"
#include "patients/PatientWindow.h"
#include "patients/TablesWindow.h"
#include "record/MedicalRecordWindow.h"
#include "support/TestEnvironment.h"
#include "utilities/HelpWindow.h"
#include "utilities/UtilitiesWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The picture buttons of a window whose name a screen reader cannot tell, as "window: object" texts. A button
// hidden by its window (the menu bar's and toolbar's overflow arrows while all fits) is offered to no one.
QStringList unnamedPictureButtons(const QWidget &window) {
    QStringList unnamed;
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->isHidden())
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << window.windowTitle() + QStringLiteral(": ") + button->objectName() + QStringLiteral(" at ") +
                           QString::number(button->x()) + QLatin1Char(',') + QString::number(button->y());
    }
    return unnamed;
}

// The same, of a window of that kind opened as the menu opens it.
template <typename Window> QStringList unnamedPictureButtonsOf() {
    Window window;
    return unnamedPictureButtons(window);
}

} // namespace

// Every picture button of the program is named for screen readers: by its tooltip's words, or by the words
// drawn in its picture.
class TestPictureButtonNames : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        programState().desktopWidth = 1366;
        programState().today = todayText();
    }
    void cleanup() { m_env.reset(); }

    void theWindowsOfTheMenusNameTheirPictureButtons() {
        const QStringList unnamed = unnamedPictureButtonsOf<MainWindow>() + unnamedPictureButtonsOf<TablesWindow>() +
                                    unnamedPictureButtonsOf<JournalsWindow>() +
                                    unnamedPictureButtonsOf<UtilitiesWindow>() + unnamedPictureButtonsOf<HelpWindow>() +
                                    unnamedPictureButtonsOf<PracticeWindow>();
        QCOMPARE(unnamed, QStringList());
    }

    // The record, the patient window and the twelve section windows, each opened as the user opens it.
    void theRecordAndTheWindowsItOpensNameTheirPictureButtons() {
        MedicalRecordWindow record;
        QStringList unnamed = unnamedPictureButtons(record);
        for (QToolButton *button : record.findChildren<QToolButton *>())
            if (!button->toolTip().isEmpty())
                QCOMPARE(button->accessibleName(), button->toolTip());
        record.showPatient({"7", "DUPONT JEAN", "45 ans", "0601020304", "HTA"});
        const auto inspectWindowOnTop = [&] {
            QTimer::singleShot(0, this, [&] {
                if (QWidget *window = QApplication::activeModalWidget()) {
                    unnamed << unnamedPictureButtons(*window);
                    window->close();
                }
            });
        };
        inspectWindowOnTop();
        record.selectPatient();
        for (Section section : allSections()) {
            inspectWindowOnTop();
            record.openSection(section);
        }
        QCOMPARE(unnamed, QStringList());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestPictureButtonNames)
#include "TestPictureButtonNames.moc"
