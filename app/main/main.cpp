// star: the Nocturva planetarium.
#include "common/BuildInfo.h"
#include "common/CommandLine.h"
#include "common/WorkDir.h"
#include "main/FileDialogFit.h"
#include "main/Icons.h"
#include "main/RenderCommand.h"
#include "main/MessageBoxes.h"
#include "main/QtTranslations.h"
#include "main/PrintChart.h"
#include "main/TMainFrame.h"
#include "tools/TSplashDlg.h"
#include "render/Fonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

volatile std::sig_atomic_t quitRequested = 0;

extern "C" void requestQuit(int)
{
    quitRequested = 1;
}

}  // namespace

int main(int argc, char **argv)
{
    using namespace nocturva;
    const CommandLine cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (cl.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (cl.version) {
        std::fputs(versionReport().c_str(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "star: %s\n%s", cl.error.c_str(), kUsage);
        return 2;
    }

    // The picture's path is the caller's, before the working directory changes.
    std::optional<std::string> renderFile, printFile;
    if (cl.renderFile)
        renderFile = std::filesystem::absolute(*cl.renderFile).string();
    if (cl.printFile)
        printFile = std::filesystem::absolute(*cl.printFile).string();

    // The window needs a display; say so instead of letting Qt abort.
    if (!renderFile && !printFile && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "star: no display to open the window on (DISPLAY is not set); "
                             "use --render FILE to draw the sky into a picture\n");
        return 1;
    }

    const std::filesystem::path workDir = cl.workDir ? std::filesystem::path(*cl.workDir) : defaultWorkDir();
    // The renderer and the chart printer only read a directory given with
    // --workdir: neither creates it nor copies files into it, so a mistyped
    // directory or a missing file is reported. The per-user directory is
    // prepared as for the window, so that a picture can be drawn on first use.
    WorkDirResult prepared;
    if ((renderFile || printFile) && cl.workDir) {
        prepared.error = checkExistingWorkDir(workDir);
        prepared.ok = prepared.error.empty();
    } else {
        prepared = prepareWorkDir(workDir, shippedDataDir());
    }
    for (const std::string &file : prepared.restored)
        std::fprintf(stderr, "star: %s had the wrong size and was copied again from the shipped data\n", file.c_str());
    if (!prepared.ok) {
        std::fprintf(stderr, "star: %s\n", prepared.error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::current_path(workDir, ec);
    if (ec) {
        std::fprintf(stderr, "star: cannot enter %s: %s\n", workDir.c_str(), ec.message().c_str());
        return 1;
    }
    if (!prepared.copied.empty())
        std::printf("star: working directory %s prepared (%zu shipped files copied)\n", workDir.c_str(),
                    prepared.copied.size());

    if (renderFile) {
        // Drawing needs no screen.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QGuiApplication app(argc, argv);
        return renderSky(RenderRequest{*renderFile, cl.width, cl.height, cl.time});
    }
    if (printFile) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QGuiApplication app(argc, argv);
        return printChart(PrintChartRequest{*printFile, cl.page.value_or("A4"), cl.landscape, cl.width, cl.height,
                                            cl.time});
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nocturva"));
    // Without Qt's catalogues its dialogs stay English; the program still works.
    if (!setUpQtLanguage(app))
        std::fprintf(stderr, "star: Qt's translations for this language are not installed (Debian: qt6-translations-l10n); "
                             "standard dialogs stay in English\n");
    fitEveryFileDialog(app);
    QApplication::setWindowIcon(programIcon());
    int exitCode = 0;
    {
        // The picture shows while the data loads and closes by itself.
        TSplashDlg::showAtStart();
        TMainFrame frame;
        // A fatal start-up failure has shown its message; nothing is written.
        if (!frame.setUp(&exitCode))
            return exitCode;
        frame.show();
        if (!japaneseFontAvailable()) {
            MessageBoxes::show(&frame,
                               QStringLiteral("日本語のフォントが見つかりません。星座名や星の名前が表示できません。\n"
                                              "IPA フォント (Debian: fonts-ipafont-gothic) をインストールしてください。"),
                               QStringLiteral("フォント"), MessageIcon::Exclamation);
        }
        // A request to end the program (logout, kill, Ctrl+C in a terminal)
        // closes the window as the user would, so the settings are written.
        std::signal(SIGTERM, requestQuit);
        std::signal(SIGINT, requestQuit);
        std::signal(SIGHUP, requestQuit);
        QTimer quitWatch;
        QObject::connect(&quitWatch, &QTimer::timeout, &frame, [&frame] {
            if (quitRequested)
                frame.close();
        });
        quitWatch.start(200);
        exitCode = QApplication::exec();
    }
    return exitCode;
}
