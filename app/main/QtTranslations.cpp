#include "main/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace nocturva {

QLocale qtDialogLocale(const QLocale &system)
{
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::Japanese, QLocale::Japan);
    return system;
}

QString qtTranslationsDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTranslations(QCoreApplication &app, const QLocale &locale)
{
    // English is Qt's own language: nothing to load.
    if (locale.language() == QLocale::English)
        return true;
    // qt_xx.qm only names the module catalogues (qtbase_xx.qm ...); loading
    // it loads them from the same directory. The translator lives as long
    // as the application.
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), qtTranslationsDirectory())) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

bool setUpQtLanguage(QCoreApplication &app)
{
    const QLocale system = QLocale::system();
    const QLocale locale = qtDialogLocale(system);
    if (locale != system)
        QLocale::setDefault(locale);
    return installQtTranslations(app, locale);
}

}  // namespace nocturva
