// A frame of the sky composed from a fuzzed VORU.INI and, after a line
// "--COMET.DAT--", fuzzed COMET.DAT records: whatever the settings and
// elements say, a 160x120 picture is drawn, the sky stays finite and every
// placed body has a unit direction. The input's length picks the pixel ratio
// (1, 1.25, 1.5 or 2 device pixels a logical one). The shipped catalogue is
// loaded once; each input starts from it again. AddressSanitizer catches a
// pixel written outside the image.
#include "FuzzSupport.h"
#include "catalogue/Profile.h"
#include "render/ComposeFrame.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace nocturva;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr std::string_view kCometMark = "\n--COMET.DAT--\n";
constexpr std::size_t kMaxComets = 16;
const SimulatedTime kNow{"2024", "1", "15", "21", "30"};

class QuietSink : public MessageSink {
public:
    void show(const std::string &, const std::string &, MessageIcon) override {}
};

struct Fixture {
    fuzz::ScratchDir dir;
    std::unique_ptr<QGuiApplication> app;
    SkyModel model;
    std::vector<CometEntry> shippedComets;
    std::vector<SolarBodyRecord> shippedBodies;
};

Fixture *fixture = nullptr;

bool unitLength(const UnitVec16 &d)
{
    const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    return length > 32700 && length < 32800;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fixture = new Fixture;
    fixture->app = std::make_unique<QGuiApplication>(*argc, *argv);
    QuietSink quiet;
    if (!fixture->model.loadCatalogue(NOCTURVA_FUZZ_DATA_DIR, quiet).loaded) {
        std::fprintf(stderr, "the shipped catalogue in %s did not load\n", NOCTURVA_FUZZ_DATA_DIR);
        std::abort();
    }
    fixture->shippedComets = fixture->model.catalogue.comets();
    const auto bodies = fixture->model.catalogue.solarBodies();
    fixture->shippedBodies.assign(bodies.begin(), bodies.end());
    fixture->model.projection.screenWidth = kWidth;
    fixture->model.projection.screenHeight = kHeight;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::size_t mark = bytes.find(kCometMark);
    SkyModel &model = fixture->model;

    // The settings, read as the program reads them at start-up.
    fixture->dir.write("VORU.INI", bytes.substr(0, mark));
    Profile profile(fixture->dir.path() / "VORU.INI");
    loadSettings(model.settings, profile, kNow);
    model.state = SkyState{};
    model.applyColors();
    const auto bodies = model.catalogue.solarBodies();
    std::copy(fixture->shippedBodies.begin(), fixture->shippedBodies.end(), bodies.begin());

    // The comets: the shipped ones, or the records after the mark.
    std::vector<CometEntry> &comets = model.catalogue.comets();
    comets = fixture->shippedComets;
    if (mark != std::string_view::npos) {
        comets.clear();
        for (std::size_t at = mark + kCometMark.size(); at + sizeof(CometRecord) <= size && comets.size() < kMaxComets;
             at += sizeof(CometRecord)) {
            CometRecord record;
            std::memcpy(&record, data + at, sizeof record);
            model.catalogue.addComet(record);
        }
    }
    for (CometEntry &comet : comets)
        comet.record.dir = {111, 222, 333};  // a direction no update leaves

    constexpr double kRatios[] = {1, 1.25, 1.5, 2};
    const double ratio = kRatios[size % 4];
    SkyFrame frame;
    const FrameStatus status = ComposeFrame(model, frame, ratio);

    FUZZ_CHECK(frame.image().width() == std::lround(kWidth * ratio)
               && frame.image().height() == std::lround(kHeight * ratio));
    FUZZ_CHECK(!status.dateText.isEmpty() && !status.sunAltitudeText.isEmpty());
    FUZZ_CHECK(std::isfinite(status.sunAltitudeDegrees) && std::fabs(status.sunAltitudeDegrees) <= 90.01);
    FUZZ_CHECK(std::isfinite(status.moonAltitudeDegrees) && std::fabs(status.moonAltitudeDegrees) <= 90.01);
    FUZZ_CHECK(status.twilightLevel >= 0 && status.twilightLevel < kTwilightLevels);
    FUZZ_CHECK(status.moonImage >= 0 && status.moonImage <= 15);
    FUZZ_CHECK(std::isfinite(model.state.moonElongationDegrees));
    FUZZ_CHECK(model.projection.fieldOfViewLevel >= 0 && model.projection.fieldOfViewLevel <= 9);
    FUZZ_CHECK(std::isfinite(model.projection.siderealDegrees) && std::isfinite(model.projection.t)
               && std::isfinite(model.projection.viewAzimuthDegrees)
               && std::isfinite(model.projection.viewAltitudeDegrees));
    // The Sun, the Moon and the planets are placed, every time.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        FUZZ_CHECK(unitLength(bodies[i].dir));
    // A comet is placed or left where it was, never off the sphere.
    for (const CometEntry &comet : comets) {
        const UnitVec16 d = comet.record.dir;
        FUZZ_CHECK((d.x == 111 && d.y == 222 && d.z == 333) || unitLength(d));
    }
    return 0;
}
