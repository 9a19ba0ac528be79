// A sky scene over the shipped catalogue for drawing tests: Saga by default,
// a black RGB32 image, and helpers to run one layer on screen or in print
// and to find where a direction lands.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/Settings.h"
#include "render/SkyPalette.h"
#include "render/SkyScene.h"
#include "sky/Projection.h"
#include "sky/SkyState.h"
#include "sky/SkyAdvance.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace nocturva::test {

class NullSink : public MessageSink {
public:
    void show(const std::string &, const std::string &, MessageIcon) override {}
};

class SceneFixture {
public:
    explicit SceneFixture(int width = 800, int height = 600)
    {
        NullSink sink;
        loaded = catalogue.load(NOCTURVA_TEST_DATA_DIR, sink).loaded;
        resources.prepare(catalogue);
        projection.scaleTable = catalogue.scaleTable().data();
        projection.screenWidth = width;
        projection.screenHeight = height;
        settings.time = {"2026", "1", "15", "21", "0"};
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(0xFF000000u);
    }

    // Builds the projection and the sky state from the settings.
    void build()
    {
        AdvanceSky(settings, projection, catalogue, state);
        palette.applyUserColors(settings.color);
    }

    SkyScene scene() const
    {
        SkyScene s{projection, catalogue, settings, state, palette, resources, 1, 1, 0, {}};
        s.symbolUnit = symbolUnit;
        s.editor = editor;
        return s;
    }

    // Runs a layer on screen into `image` (and into `mask` when trails are
    // asked for), or in print when print is set.
    void draw(const std::function<void(const SkyScene &, const LayerTarget &)> &layer, bool print = false,
              bool trails = false)
    {
        QPainter painter(&image);
        LayerTarget target;
        target.painter = &painter;
        target.print = print;
        std::optional<QPainter> maskPainter;
        if (!print) {
            target.image = &image;
            target.labels = &painter;
            if (trails) {
                mask = QImage(image.size(), QImage::Format_RGB32);
                mask.fill(0xFFFFFFFFu);
                maskPainter.emplace(&mask);
                target.mask = &mask;
                target.maskPainter = &*maskPainter;
            }
        }
        layer(scene(), target);
    }

    // Screen point of an equatorial-of-date or a catalogue direction.
    std::optional<QPoint> equatorialPoint(const UnitVec16 &d) const
    {
        int x = 0, y = 0;
        if (projection.ProjectEquatorial(d.x, d.y, d.z, x, y) != kProjected)
            return std::nullopt;
        return QPoint(x, y);
    }
    std::optional<QPoint> cataloguePoint(const UnitVec16 &d) const
    {
        int x = 0, y = 0;
        if (projection.ProjectCatalogue(d.x, d.y, d.z, x, y) != kProjected)
            return std::nullopt;
        return QPoint(x, y);
    }

    QRgb pixel(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }
    QRgb paletteRgb(int index) const { return 0xFF000000u | palette.color(index); }

    bool loaded = false;
    Catalogue catalogue;
    Settings settings;
    Projection projection;
    SkyState state;
    SkyPalette palette;
    RenderResources resources;
    SkyEditorView editor;
    int symbolUnit = 1;
    QImage image;
    QImage mask;
};

}  // namespace nocturva::test
