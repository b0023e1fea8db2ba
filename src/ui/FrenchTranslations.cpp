/*
 * Makes French (France) the default locale and installs Qt's qtbase French catalogue from Qt's
 * translations folder when it loads; the application owns the translator.
 */
#include "ui/FrenchTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installFrenchTranslations(QApplication &application) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(translator);
}
