// SkyContext: what a command handler or a dialog may use of the sky view.
// The sky view implements it; handlers in their own files receive it when
// they are registered, so that a new command does not make the view grow.
#pragma once

#include <QString>

class QImage;
class QWidget;

namespace nocturva {

class Profile;
class SkyMouseTool;
struct SkyModel;

class SkyContext {
public:
    // The catalogue, settings, projection, sky state and palette.
    virtual SkyModel &model() = 0;
    // VORU.INI, for the windows that remember their place.
    virtual Profile &profile() = 0;
    // The sky view as a widget: the parent of modal dialogs and the
    // receiver of UM_SKYUPDATE and the other sky messages.
    virtual QWidget *skyView() = 0;
    // The composed picture.
    virtual const QImage &picture() const = 0;

    // Recomposes the picture and repaints; viewChange first starts the
    // bulb-shutter trails afresh (after a change of the view on the sky).
    virtual void redraw() = 0;
    virtual void viewChange() = 0;
    // A text in the status bar's message area.
    virtual void showStatus(const QString &text) = 0;
    // Opens a help file at a context number (0: its contents).
    virtual void requestHelp(const QString &file, int context) = 0;
    // The site of the settings changed: the status bar shows its name.
    virtual void showSiteName() = 0;
    // A macro file is being read (no printing and no second macro then).
    virtual bool macroRunning() const = 0;
    // Installs the tool that gets the view's mouse first (null: none).
    virtual void setMouseTool(SkyMouseTool *tool) = 0;

protected:
    ~SkyContext() = default;
};

}  // namespace nocturva
