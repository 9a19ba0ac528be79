/*
 * Serves the headless commands. loadHeadlessSky parses an optional --time, loads the working
 * directory's catalogue and VORU.INI, sets the time and the window size, and hands back a model
 * ready to compose; renderSky composes one frame from it and writes it as PNG or BMP. Errors go to
 * standard error, and each failing step returns its exit code: 2 for bad arguments, 1 for a failed
 * write, and the loader's code for a failed catalogue.
 */
#include "main/RenderCommand.h"

#include "catalogue/Profile.h"
#include "common/DecimalText.h"
#include "render/ComposeFrame.h"
#include "render/Fonts.h"
#include "sky/CivilDate.h"
#include "sky/SiteClock.h"

#include <QFileInfo>
#include <QImageWriter>

#include <cstdio>
#include <memory>
#include <optional>

namespace nocturva {
namespace {

// "YYYY/MM/DD HH:MM" of a date and time that exist; otherwise the reason.
std::optional<SimulatedTime> parseTime(const std::string &given, std::string &why)
{
    // Split at the separators only; the fields are checked as the date
    // dialog checks them, so no huge number is ever converted. A date alone
    // means its midnight.
    std::string text = given;
    // A text with two slashes and neither a space nor a colon is a date alone, so " 0:00" is
    // appended and it parses as midnight.
    const std::size_t slash1 = text.find('/');
    if (slash1 != std::string::npos && text.find(' ') == std::string::npos && text.find(':') == std::string::npos
        && text.find('/', slash1 + 1) != std::string::npos)
        text += " 0:00";
    // Each separator is searched for after the previous one, and a missing one passes npos down
    // the chain. So any missing separator leaves colon at npos, and the text is rejected.
    const std::size_t slash2 = slash1 == std::string::npos ? slash1 : text.find('/', slash1 + 1);
    const std::size_t space = slash2 == std::string::npos ? slash2 : text.find(' ', slash2 + 1);
    const std::size_t colon = space == std::string::npos ? space : text.find(':', space + 1);
    // A further slash or colon after the minutes also rejects the text, so "YYYY/MM/DD HH:MM:SS"
    // fails.
    if (colon == std::string::npos || text.find_first_of("/:", colon + 1) != std::string::npos) {
        why = "--time wants \"YYYY/MM/DD HH:MM\" or \"YYYY/MM/DD\", not \"" + given + "\"";
        return std::nullopt;
    }
    const SimulatedTime time{text.substr(0, slash1), text.substr(slash1 + 1, slash2 - slash1 - 1),
                             text.substr(slash2 + 1, space - slash2 - 1), text.substr(space + 1, colon - space - 1),
                             text.substr(colon + 1)};
    const TimeCheck check = checkSimulatedTime(time);
    if (!check.ok()) {
        why = "--time \"" + given + "\" is not a date and time that exist: " + check.message;
        return std::nullopt;
    }
    // Stored as the dialog would store it, without blanks or leading zeros.
    return SimulatedTime{intText(decimalInt(time.year)), intText(decimalInt(time.month)), intText(decimalInt(time.day)),
                         intText(decimalInt(time.hour)), intText(decimalInt(time.minute))};
}

}  // namespace

void ConsoleSink::show(const std::string &text, const std::string &caption, MessageIcon)
{
    std::fprintf(stderr, "star: %s: %s\n", caption.c_str(), text.c_str());
}

std::unique_ptr<SkyModel> loadHeadlessSky(const std::optional<std::string> &time, int width, int height,
                                          int &exitCode)
{
    std::optional<SimulatedTime> given;
    if (time) {
        std::string why;
        const std::optional<SimulatedTime> parsed = parseTime(*time, why);
        if (!parsed) {
            std::fprintf(stderr, "star: %s\n", why.c_str());
            exitCode = 2;
            return nullptr;
        }
        given = *parsed;
    }

    auto model = std::make_unique<SkyModel>();
    ConsoleSink console;
    const LoadResult loaded = model->loadCatalogue(".", console);
    if (!loaded.loaded) {
        std::fprintf(stderr, "star: the catalogue files of the working directory could not be loaded\n");
        // A loader that failed without a code of its own still gives 1, so a failed load never
        // exits with 0.
        exitCode = loaded.exitCode != 0 ? loaded.exitCode : 1;
        return nullptr;
    }
    if (!japaneseFontAvailable())
        std::fprintf(stderr, "star: no Japanese font is installed; labels will not be readable "
                             "(install fonts-ipafont-gothic)\n");

    Profile profile("VORU.INI");
    loadSettings(model->settings, profile, given.value_or(SimulatedTime{}));
    // Without --time the sky is drawn for the civil time of the site now.
    if (!given)
        model->settings.time = siteTimeNow(model->settings.location);
    model->applyColors();
    // The projection is laid out for the requested window size, since no real window exists here.
    model->projection.screenWidth = width;
    model->projection.screenHeight = height;
    exitCode = 0;
    return model;
}

int renderSky(const RenderRequest &request)
{
    // The suffix is lower-cased, so ".PNG" passes, and the same text names the writer's format.
    const QString suffix = QFileInfo(QString::fromStdString(request.file)).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp")) {
        std::fprintf(stderr, "star: %s: the picture is written as .png or .bmp\n", request.file.c_str());
        return 2;
    }
    int exitCode = 0;
    const std::unique_ptr<SkyModel> model = loadHeadlessSky(request.time, request.width, request.height, exitCode);
    if (!model)
        return exitCode;

    SkyFrame frame;
    // The frame status carries the date and Sun altitude texts that the success line reports.
    const FrameStatus status = ComposeFrame(*model, frame);
    QImageWriter writer(QString::fromStdString(request.file), suffix.toLatin1());
    // Only a failed write returns 1 here; the writer's own error text goes to standard error in
    // the local encoding.
    if (!writer.write(frame.image())) {
        std::fprintf(stderr, "star: %s could not be written: %s\n", request.file.c_str(),
                     writer.errorString().toLocal8Bit().constData());
        return 1;
    }
    std::printf("star: drew the sky over %s at %s (%dx%d, Sun %s) into %s\n",
                model->settings.location.name.c_str(), status.dateText.toStdString().c_str(), request.width,
                request.height, status.sunAltitudeText.toStdString().c_str(),
                QFileInfo(QString::fromStdString(request.file)).absoluteFilePath().toStdString().c_str());
    return 0;
}

}  // namespace nocturva
