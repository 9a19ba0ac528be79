// ComposeFrame at window sizes, with the default settings and with every
// layer switched on: the cost of one redraw. Each layer alone on a composed
// night sky shows where a frame's time goes.
#include "render/ComposeFrame.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

using namespace nocturva;

namespace {

class QuietSink : public MessageSink {
public:
    void show(const std::string &, const std::string &, MessageIcon) override {}
};

std::unique_ptr<SkyModel> model(int width, int height, bool everyLayer)
{
    auto m = std::make_unique<SkyModel>();
    QuietSink sink;
    if (!m->loadCatalogue(NOCTURVA_TEST_DATA_DIR, sink).loaded)
        return nullptr;
    m->settings.time = {"2026", "1", "15", "21", "0"};  // a winter night over Saga
    if (everyLayer) {
        ViewSettings &v = m->settings.view;
        v.line1 = v.line1J2000 = v.line2 = v.line3 = v.line4 = v.line4J2000 = v.line5 = v.gridScale = 1;
        v.seiun = v.seiunName = v.seiunName2 = 1;
        v.seizaName2 = v.seizaName3 = v.seizaOutline = v.seizaPic = 1;
        v.starName1 = v.starName2 = v.starName3 = v.starName4 = 1;
        v.moonRinkaku = v.crossLine = 1;
    }
    m->applyColors();
    m->projection.screenWidth = width;
    m->projection.screenHeight = height;
    return m;
}

// Arguments: the picture's width and height in device pixels, every layer
// or the defaults, and the screen's pixel ratio (2: a 2x screen, whose
// window is half as wide and high in logical pixels).
void composeFrame(benchmark::State &state)
{
    const int ratio = static_cast<int>(state.range(3));
    auto m = model(static_cast<int>(state.range(0)) / ratio, static_cast<int>(state.range(1)) / ratio,
                   state.range(2) != 0);
    if (!m) {
        state.SkipWithError("the catalogue files are missing");
        return;
    }
    SkyFrame frame;
    ComposeFrame(*m, frame, ratio);
    if (frame.image().width() != state.range(0) || frame.image().height() != state.range(1)) {
        state.SkipWithError("the picture is not of the asked size");
        return;
    }
    for (auto _ : state) {
        const FrameStatus status = ComposeFrame(*m, frame, ratio);
        benchmark::DoNotOptimize(status.twilightLevel);
    }
}

// One layer of the composition, drawn as the frame draws it: its labels go
// through the label placer when the settings place labels.
struct Layer {
    const char *name;
    bool everyLayer;  // drawn with every layer's settings, else the defaults
    void (*draw)(const SkyScene &, const LayerTarget &);
};

constexpr int kLimit = 70;  // the default limiting magnitude in tenths

const std::array<Layer, 14> kLayers{{
    {"skyGlow", false,
     [](const SkyScene &s, const LayerTarget &t) {
         DrawSkyGlow(s, t, true, true);
         DrawSkyGlow(s, t, true, false);
     }},
    {"milkyWay", false, [](const SkyScene &s, const LayerTarget &t) { DrawMilkyWay(s, t); }},
    {"stars", false, [](const SkyScene &s, const LayerTarget &t) { DrawStars(s, t, kLimit); }},
    {"starsWithLabels", true, [](const SkyScene &s, const LayerTarget &t) { DrawStars(s, t, kLimit); }},
    {"deepSky", true, [](const SkyScene &s, const LayerTarget &t) { DrawDeepSky(s, t); }},
    {"solarSystem", true,
     [](const SkyScene &s, const LayerTarget &t) {
         DrawSolarSystem(s, t, kLimit);
         DrawSolarSystemNames(s, t);
     }},
    {"grids", true, [](const SkyScene &s, const LayerTarget &t) { DrawGridsAndCircles(s, t); }},
    {"boundaries", true, [](const SkyScene &s, const LayerTarget &t) { DrawBoundaries(s, t); }},
    {"pictures", true, [](const SkyScene &s, const LayerTarget &t) { DrawConstellationPictures(s, t); }},
    {"constellations", false,
     [](const SkyScene &s, const LayerTarget &t) {
         DrawConstellationLines(s, t);
         DrawConstellationNames(s, t);
     }},
    {"constellationNamesAll", true, [](const SkyScene &s, const LayerTarget &t) { DrawConstellationNames(s, t); }},
    {"starNames", false, [](const SkyScene &s, const LayerTarget &t) { DrawStarNames(s, t, kLimit); }},
    {"horizon", false, [](const SkyScene &s, const LayerTarget &t) { DrawHorizon(s, t); }},
    {"centerMark", true, [](const SkyScene &s, const LayerTarget &t) { DrawCenterMark(s, t); }},
}};

void layer(benchmark::State &state, const Layer &which)
{
    const int ratio = static_cast<int>(state.range(2));
    auto m = model(static_cast<int>(state.range(0)) / ratio, static_cast<int>(state.range(1)) / ratio,
                   which.everyLayer);
    if (!m) {
        state.SkipWithError("the catalogue files are missing");
        return;
    }
    SkyFrame frame;
    ComposeFrame(*m, frame, ratio);
    const Projection projection = m->projection.atPixelRatio(ratio);
    const QImage sky = frame.image().copy();
    QImage image = sky.copy();
    image.setDevicePixelRatio(1);  // the layers paint device pixels
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    LayerTarget target;
    target.painter = &painter;
    target.image = &image;
    target.labels = &painter;
    for (auto _ : state) {
        SkyScene scene = m->scene(projection, 1, 1, ratio);
        beginLabels(*m, scene);
        which.draw(scene, target);
        placeLabels(*m, scene, painter, false);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    // NOCTURVA_BENCH_ITERATIONS fixes the iterations, so that an
    // instruction count (valgrind --tool=callgrind) of two runs with different
    // counts gives the cost of one frame without the set-up.
    const char *fixed = std::getenv("NOCTURVA_BENCH_ITERATIONS");
    auto *compose = benchmark::RegisterBenchmark("composeFrame", composeFrame)
                        ->ArgNames({"width", "height", "everyLayer", "ratio"})
                        ->Args({1280, 800, 0, 1})
                        ->Args({1920, 1080, 0, 1})
                        ->Args({3840, 2160, 0, 1})
                        ->Args({3840, 2160, 0, 2})
                        ->Args({1280, 800, 1, 1})
                        ->Args({1920, 1080, 1, 1})
                        ->Args({3840, 2160, 1, 1})
                        ->Args({3840, 2160, 1, 2})
                        ->Unit(benchmark::kMillisecond);
    if (fixed)
        compose->Iterations(std::atoi(fixed));
    for (const Layer &l : kLayers) {
        auto *b = benchmark::RegisterBenchmark((std::string("layer/") + l.name).c_str(),
                                               [&l](benchmark::State &state) { layer(state, l); })
                      ->ArgNames({"width", "height", "ratio"})
                      ->Args({1920, 1080, 1})
                      ->Args({3840, 2160, 1})
                      ->Args({3840, 2160, 2})
                      ->Unit(benchmark::kMillisecond);
        if (fixed)
            b->Iterations(std::atoi(fixed));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
