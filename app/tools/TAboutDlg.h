// The about box ("バージョン情報"): the program's name, version and legal
// notice from the build, the ephemeris library's own version, and the
// sources of the sky data. Modal, made per use; it opens centred on the
// desktop, or where the user last left it (section ABOUT).
//
// Also the Help menu's home page item, which opens the project's page in
// the desktop's browser.
#pragma once

#include "tools/ToolWindow.h"

#include <functional>

class QUrl;

namespace nocturva {

class CommandSet;
class SkyContext;

class TAboutDlg : public ToolWindow {
    Q_OBJECT
public:
    TAboutDlg(Profile &profile, QWidget *parent = nullptr);
};

// Opens `address` with `open` (the desktop's browser by default); a
// failure is told to the user. An empty address does nothing and returns
// false.
using UrlOpener = std::function<bool(const QUrl &)>;
bool openHomePage(QWidget *parent, const QString &address, const UrlOpener &open = {});

// The about box (2009) and the home page item (55542, enabled only when the
// build names a home page).
void addAboutCommands(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
