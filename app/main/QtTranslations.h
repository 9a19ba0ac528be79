// Qt's own windows (file, colour and print dialogs, the buttons of message
// boxes) carry English texts unless Qt's translations are loaded. The rest of
// the program speaks Japanese, so those windows follow the user's language
// and fall back to Japanese when no language is set.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace nocturva {

// The language Qt's own windows should speak for a user whose locale is
// `system`: that locale, or Japanese for the C / POSIX locale (no LANG set,
// or a service started without one).
QLocale qtDialogLocale(const QLocale &system);

// Loads Qt's catalogues (qt_*.qm and the qtbase_*.qm it names) for `locale`
// from Qt's translations directory and installs them in `app`. Returns false
// when no catalogue for the language is installed (Debian ships them in
// qt6-translations-l10n); Qt then keeps its English texts.
bool installQtTranslations(QCoreApplication &app, const QLocale &locale);

// What the program does at start: Qt's texts in qtDialogLocale(system
// locale); when the system locale was C, that Japanese locale also becomes
// the default one, so that the file dialog's dates read as Japanese dates.
bool setUpQtLanguage(QCoreApplication &app);

// Qt's translations directory, where qt_ja.qm lives.
QString qtTranslationsDirectory();

}  // namespace nocturva
