#pragma once

class QApplication;

// Qt's own French texts for the standard dialogs ("Oui", "Non", "Annuler"...), and French as the default
// locale; the program and the installer both start with them.
void installFrenchTranslations(QApplication &application);
