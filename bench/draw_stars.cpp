// DrawStars over the whole star catalogue, one screen frame at 1920 x 1080
// with the default settings (limit 7.0, realistic look, no labels), and the
// same frame with Bayer labels and constellation abbreviations on.
#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "render/SkyPalette.h"
#include "render/SkyScene.h"
#include "sky/Projection.h"
#include "sky/SkyState.h"
#include "sky/SkyAdvance.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace nocturva;

class QuietSink : public MessageSink {
public:
    void show(const std::string &text, const std::string &, MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
};

// Fonts and painters need a GUI application; one for the whole program.
QGuiApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_draw_stars";
    static char *argv[] = {name, nullptr};
    static const bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;
    (void)offscreen;
    static QGuiApplication app(argc, argv);
    return app;
}

struct Sky {
    Catalogue catalogue;
    Settings settings;
    Projection projection;
    SkyState state;
    SkyPalette palette;
    std::unique_ptr<RenderResources> resources;
    bool loaded = false;

    Sky()
    {
        application();
        QuietSink sink;
        loaded = catalogue.load(NOCTURVA_TEST_DATA_DIR, sink).loaded;
        if (!loaded)
            return;
        resources = std::make_unique<RenderResources>();
        resources->prepare(catalogue);
        projection.scaleTable = catalogue.scaleTable().data();
        projection.screenWidth = 1920;
        projection.screenHeight = 1080;
        settings.time = {"2026", "1", "15", "21", "0"};
        AdvanceSky(settings, projection, catalogue, state);
        palette.applyUserColors(settings.color);
    }
};

Sky &sky()
{
    static Sky s;
    return s;
}

void BM_DrawStars(benchmark::State &state)
{
    Sky &s = sky();
    if (!s.loaded) {
        state.SkipWithError("the shipped catalogue could not be loaded");
        return;
    }
    const bool labels = state.range(0) != 0;
    s.settings.view.starName1 = labels ? 1 : 0;
    s.settings.view.starName3 = labels ? 1 : 0;
    const SkyScene scene{s.projection, s.catalogue, s.settings, s.state, s.palette, *s.resources, 1, 1, 0, {}};
    QImage image(s.projection.screenWidth, s.projection.screenHeight, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    LayerTarget target;
    target.painter = &painter;
    target.image = &image;
    target.labels = &painter;
    const int limit = static_cast<int>(std::stod(s.settings.view.starBright) * 10);
    for (auto _ : state) {
        DrawStars(scene, target, limit);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(s.catalogue.stars().size()));
}
BENCHMARK(BM_DrawStars)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
