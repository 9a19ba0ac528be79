#include "main/MacroRunner.h"

#include "common/Commands.h"
#include "common/Cp932.h"
#include "common/MacroScript.h"
#include "common/RegularFile.h"
#include "main/CommandSet.h"
#include "main/FileDialogs.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"

#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QPointer>

#include <fstream>

namespace nocturva {

QString macroPauseText()
{
    return QStringLiteral("マクロ一時停止中 － 星空の上で何かキーを押すと続行します");
}

MacroRunner::MacroRunner(SkyContext &sky, QObject *parent) : QObject(parent), sky_(sky) {}

void MacroRunner::addCommands(CommandSet &commands)
{
    commands.add(cmd::RunMacro, [this] { chooseAndRun(); }, [this] { return !running_; });
}

void MacroRunner::chooseAndRun()
{
    QFileDialog dialog(sky_.skyView());
    makeBrowsingSafe(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("NocturvaMacro(*.NCM)"));
    dialog.setDefaultSuffix(QStringLiteral("NCM"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    run(dialog.selectedFiles().first());
}

void MacroRunner::run(const QString &path)
{
    running_ = true;
    emit stateChanged();
    // A device or a FIFO would block the reading for ever: regular files only.
    std::ifstream file;
    if (regularFileProblem(QFile::encodeName(path).toStdString(), FileUse::Open).empty())
        file.open(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!file.is_open()) {
        MessageBoxes::show(nullptr, QStringLiteral("ファイルをオープンできません. - %1").arg(path),
                           QStringLiteral("ファイルエラー"), MessageIcon::Stop);
        running_ = false;
        emit stateChanged();
        return;
    }
    const QPointer<MacroRunner> self(this);
    std::string line;
    while (readMacroLine(file, line)) {
        const MacroStatement statement = parseMacroLine(line);
        if (statement.kind == MacroStatement::Invalid) {
            const QString word = QString::fromStdString(cp932ToUtf8(statement.token));
            MessageBoxes::show(sky_.skyView(), QStringLiteral("%1 は無効なコマンドです").arg(word), QString(),
                               MessageIcon::Exclamation);
        } else if (statement.kind == MacroStatement::Command && statement.command == MacroCommand::Pause) {
            pause();
        }
        if (!self)
            return;  // the window went away while the script waited
    }
    running_ = false;
    emit stateChanged();
}

void MacroRunner::pause()
{
    // The program stays usable while the script waits: menus, tool bar,
    // mouse and tool windows all run in this loop until a key is pressed
    // in the sky view (or the application quits, which ends every loop).
    QEventLoop loop;
    pauseLoop_ = &loop;
    sky_.showStatus(macroPauseText());
    emit stateChanged();
    const QPointer<MacroRunner> self(this);
    loop.exec();
    if (!self)
        return;
    pauseLoop_ = nullptr;
    sky_.showStatus(QString());
    emit stateChanged();
}

void MacroRunner::keyPressed()
{
    if (!pauseLoop_)
        return;
    pauseLoop_->quit();
    pauseLoop_ = nullptr;  // no longer paused, though the loop returns only now
}

}  // namespace nocturva
