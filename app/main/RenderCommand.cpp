#include "main/RenderCommand.h"

#include "catalogue/Profile.h"
#include "common/DecimalText.h"
#include "render/ComposeFrame.h"
#include "render/Fonts.h"
#include "sky/SiteClock.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <memory>
#include <optional>

namespace nocturva {
namespace {

// Messages of the loader go to standard error, caption first.
class ConsoleSink : public MessageSink {
public:
    void show(const std::string &text, const std::string &caption, MessageIcon) override
    {
        std::fprintf(stderr, "star: %s: %s\n", caption.c_str(), text.c_str());
    }
};

// "YYYY/MM/DD HH:MM" with a real month, day, hour and minute.
std::optional<SimulatedTime> parseTime(const std::string &text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d%c", &year, &month, &day, &hour, &minute, &tail) != 5)
        return std::nullopt;
    if (year < -4000 || year > 8000 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23
        || minute < 0 || minute > 59)
        return std::nullopt;
    return SimulatedTime{intText(year), intText(month), intText(day), intText(hour), intText(minute)};
}

}  // namespace

int renderSky(const RenderRequest &request)
{
    const QString suffix = QFileInfo(QString::fromStdString(request.file)).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp")) {
        std::fprintf(stderr, "star: %s: the picture is written as .png or .bmp\n", request.file.c_str());
        return 2;
    }
    std::optional<SimulatedTime> given;
    if (request.time) {
        const std::optional<SimulatedTime> parsed = parseTime(*request.time);
        if (!parsed) {
            std::fprintf(stderr, "star: --time wants \"YYYY/MM/DD HH:MM\", not \"%s\"\n", request.time->c_str());
            return 2;
        }
        given = *parsed;
    }

    auto model = std::make_unique<SkyModel>();
    ConsoleSink console;
    const LoadResult loaded = model->loadCatalogue(".", console);
    if (!loaded.loaded) {
        std::fprintf(stderr, "star: the catalogue files of the working directory could not be loaded\n");
        return loaded.exitCode != 0 ? loaded.exitCode : 1;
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
    model->projection.screenWidth = request.width;
    model->projection.screenHeight = request.height;

    SkyFrame frame;
    const FrameStatus status = ComposeFrame(*model, frame);
    // Through a temporary file renamed over the target, so that a full disk
    // leaves the previous picture (or none) instead of a truncated one.
    QSaveFile target(QString::fromStdString(request.file));
    QImageWriter writer(&target, suffix.toLatin1());
    const bool written = target.open(QIODevice::WriteOnly) && writer.write(frame.image());
    if (!written || !target.commit()) {
        const QString why = !written && writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                                    : target.errorString();
        target.cancelWriting();
        std::fprintf(stderr, "star: %s could not be written: %s\n", request.file.c_str(),
                     why.toLocal8Bit().constData());
        return 1;
    }
    std::printf("star: drew the sky over %s at %s (%dx%d, Sun %s) into %s\n",
                model->settings.location.name.c_str(), status.dateText.toStdString().c_str(), request.width,
                request.height, status.sunAltitudeText.toStdString().c_str(),
                QFileInfo(QString::fromStdString(request.file)).absoluteFilePath().toStdString().c_str());
    return 0;
}

}  // namespace nocturva
