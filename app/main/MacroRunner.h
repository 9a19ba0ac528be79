// MacroRunner: reads a macro file line by line and runs its statements; a
// Pause waits in a nested event loop, with the program fully usable, until
// a key is pressed in the sky view. While it waits the status line says so.
#pragma once

#include <QObject>
#include <QString>

class QEventLoop;

namespace nocturva {

class CommandSet;
class SkyContext;

class MacroRunner : public QObject {
    Q_OBJECT
public:
    MacroRunner(SkyContext &sky, QObject *parent);

    // The command that asks for a macro file and runs it; disabled while a
    // macro runs.
    void addCommands(CommandSet &commands);

    // Returns when the file has been read to its end (or the runner went
    // away while a Pause waited).
    void run(const QString &path);
    bool running() const { return running_; }
    bool paused() const { return pauseLoop_ != nullptr; }
    // A key was pressed in the sky view: a Pause ends.
    void keyPressed();

signals:
    // Running or paused changed.
    void stateChanged();

private:
    void chooseAndRun();
    void pause();

    SkyContext &sky_;
    bool running_ = false;
    QEventLoop *pauseLoop_ = nullptr;
};

// The status line while a macro's Pause waits.
QString macroPauseText();

}  // namespace nocturva
