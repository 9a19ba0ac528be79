// Labels drawn from shaped-once glyphs put exactly the pixels on the picture
// that QPainter::drawText puts there, measure as QFontMetrics measures, and
// the cache stays bounded.
#include "render/ComposeFrame.h"
#include "render/LabelGlyphs.h"
#include "scene_fixture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace nocturva;

namespace {

// Runs a drawing with the cache switched as asked, and switches it back on.
QImage drawn(bool cached, const std::function<QImage()> &draw)
{
    // The cache is one shared instance, so this switch affects every drawing in the process.
    // Turning it back on afterwards leaves the next test with the cache enabled, whatever this one
    // asked for.
    LabelGlyphs &glyphs = LabelGlyphs::shared();
    glyphs.setEnabled(cached);
    QImage image = draw();
    glyphs.setEnabled(true);
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    // A size mismatch counts as one more pixel than the whole picture has, so a test expecting 0
    // fails. For example, 10x10 against 10x11 gives 101.
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// Each case draws the same label twice on one picture, once with the cache off and once with it
// on. It then checks that the pictures match pixel for pixel and that width and ascent agree with
// QFontMetrics.
TEST(LabelGlyphs, DrawAndWidthMatchQtTextForEveryKindOfLabel)
{
    struct Case {
        const char *name;
        QString text;
        int pixelHeight;
        bool noAntialias;  // the grid and constellation labels
        // Fed to the painter's TextAntialiasing hint. The cases mix it with NoAntialias fonts, so
        // all four pairings of font strategy and painter hint are covered between them.
        bool textAntialiasingHint;
    };
    const Case cases[] = {
        {"Japanese star name", QStringLiteral("ベテルギウス"), 13, false, true},
        {"Bayer letter with abbreviation", QStringLiteral("α Ori"), 11, false, true},
        {"Flamsteed number", QStringLiteral("58 Ori"), 11, false, false},
        {"grid scale with halfwidth degree mark", QStringLiteral("+30\uFF9F"), 11, true, false},
        {"constellation name, aliased", QStringLiteral("オリオン"), 13, true, false},
        {"nebula label", QStringLiteral("NGC 1976/M42 オリオン大星雲"), 11, false, true},
        {"direction", QStringLiteral("南西"), 26, true, true},
        {"symbols from another face", QStringLiteral("★☆ Ω≒"), 13, false, true},
        {"large for a 2x screen", QStringLiteral("アルデバラン"), 26, false, true},
    };
    RenderResources resources;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = resources.font(c.pixelHeight);
        if (c.noAntialias)
            font.setStyleStrategy(QFont::NoAntialias);
        // Each call draws into a fresh image. With the cache on, the second draw at another spot
        // reuses the entry the first one made, so both the filling and the reading paths end up on
        // the picture.
        const auto draw = [&](bool cached) {
            return drawn(cached, [&] {
                QImage image(220, 60, QImage::Format_RGB32);
                image.fill(0xFF102030u);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::TextAntialiasing, c.textAntialiasingHint);
                painter.setFont(font);
                painter.setPen(QColor(255, 200, 100));
                LabelGlyphs::shared().draw(painter, 7, 40, c.text);
                LabelGlyphs::shared().draw(painter, 11, 20, c.text);  // again, from the cache
                return image;
            });
        };
        // The picture drawn with the cache off is Qt's own drawText output and is the reference.
        const QImage plain = draw(false);
        const QImage cached = draw(true);
        // Guards the comparison below from passing on two equally empty pictures.
        EXPECT_NE(plain, QImage(plain.size(), plain.format()));  // something was drawn
        EXPECT_EQ(differingPixels(plain, cached), 0);

        // The painter and the metrics share one surface, so both measure at that device's
        // resolution.
        QImage surface(10, 10, QImage::Format_RGB32);
        QPainter painter(&surface);
        painter.setFont(font);
        const QFontMetrics metrics(font, &surface);
        EXPECT_EQ(LabelGlyphs::shared().width(painter, c.text), metrics.horizontalAdvance(c.text));
        EXPECT_EQ(LabelGlyphs::shared().ascent(painter), metrics.ascent());
    }
}

// Whole-pixel and fractional translations are expected to draw from the cache and store one text.
// Scaled and rotated painters are expected to fall back to Qt's drawing and store nothing, which
// is checked through textCount.
TEST(LabelGlyphs, MovedScaledOrTurnedPaintersDrawAsQtDoes)
{
    struct Case {
        const char *name;
        QTransform transform;
        bool cached;  // the glyphs come from the cache
    };
    const Case cases[] = {
        {"moved by whole pixels", QTransform::fromTranslate(5, 3), true},
        {"moved by a fraction", QTransform::fromTranslate(2.5, 1.25), true},
        {"scaled, as a preview page", QTransform::fromScale(1.5, 1.5), false},
        {"turned", QTransform().rotate(20), false},
    };
    RenderResources resources;
    const QString text = QStringLiteral("ベテルギウス α Ori");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied per case so the count at the end reflects only this case's single string.
        LabelGlyphs::shared().clear();
        const auto draw = [&](bool cached) {
            return drawn(cached, [&] {
                QImage image(260, 90, QImage::Format_RGB32);
                image.fill(0xFF000000u);
                QPainter painter(&image);
                painter.setTransform(c.transform);
                painter.setFont(resources.font(13));
                painter.setPen(Qt::white);
                LabelGlyphs::shared().draw(painter, 10, 30, text);
                return image;
            });
        };
        const QImage plain = draw(false);
        // The cached picture comes from a single draw, so it shows the glyphs exactly as they are
        // drawn on first use.
        EXPECT_EQ(differingPixels(plain, draw(true)), 0);
        EXPECT_EQ(LabelGlyphs::shared().textCount(), c.cached ? 1u : 0u);
    }
}

TEST(LabelGlyphs, AFontOrSurfaceOfItsOwnNeverReusesAnothersGlyphs)
{
    RenderResources resources;
    const QString text = QStringLiteral("シリウス");
    QImage image(10, 10, QImage::Format_RGB32);
    // Same size and format as the screen image; only its resolution differs. A cache keyed without
    // the device would therefore give it the screen's widths.
    QImage print(10, 10, QImage::Format_RGB32);
    print.setDotsPerMeterX(23622);  // 600 dpi
    print.setDotsPerMeterY(23622);
    // Three heights on two surfaces give six distinct font and device pairs, each measured against
    // QFontMetrics on its own surface.
    for (QImage *surface : {&image, &print}) {
        for (const int height : {11, 13, 22}) {
            QPainter painter(surface);
            const QFont font = resources.font(height);
            painter.setFont(font);
            EXPECT_EQ(LabelGlyphs::shared().width(painter, text), QFontMetrics(font, surface).horizontalAdvance(text))
                << height;
        }
    }
}

TEST(LabelGlyphs, StaysBoundedAndLeavesTextOnOtherSurfacesAsText)
{
    LabelGlyphs &glyphs = LabelGlyphs::shared();
    glyphs.clear();
    RenderResources resources;
    QImage image(10, 10, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setFont(resources.font(11));
        // A hundred more distinct strings than the limit allows. The assert after every one proves
        // the text count never exceeds kMaxTexts while entries are added.
        for (std::size_t i = 0; i < LabelGlyphs::kMaxTexts + 100; ++i) {
            glyphs.width(painter, QString::number(i));
            ASSERT_LE(glyphs.textCount(), LabelGlyphs::kMaxTexts);
        }
        // Each height is a different font, so this walks five fonts past kMaxFonts and checks the
        // font count stays capped.
        for (int height = 1; height <= static_cast<int>(LabelGlyphs::kMaxFonts) + 5; ++height) {
            painter.setFont(resources.font(height));
            glyphs.width(painter, QStringLiteral("M42"));
            ASSERT_LE(glyphs.fontCount(), LabelGlyphs::kMaxFonts);
        }
    }
    // Eviction leaves entries in place rather than emptying or disabling the cache.
    EXPECT_GT(glyphs.textCount(), 0u);

    // A recording (as a printer gets it) keeps the text, and nothing is cached.
    glyphs.clear();
    // A QPicture records painter commands instead of pixels, so labels must reach it as text.
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.setFont(resources.font(13));
        glyphs.draw(painter, 5, 20, QStringLiteral("ベガ"));
        EXPECT_EQ(glyphs.width(painter, QStringLiteral("ベガ")),
                  QFontMetrics(resources.font(13), &picture).horizontalAdvance(QStringLiteral("ベガ")));
    }
    // Neither the draw nor the width measurement on the recording stored anything.
    EXPECT_EQ(glyphs.textCount(), 0u);
    // A non-zero recording size shows the draw did reach the picture.
    EXPECT_GT(picture.size(), 0u);
}

// Whole pictures: the frame composed with the cache is the frame composed
// with Qt's own text drawing, for the layers and the ways labels are drawn.
TEST(LabelGlyphs, ComposedFramesAreThoseOfQtTextDrawing)
{
    // Each case toggles one way labels are produced: labelAvoid chooses placed or fixed labels,
    // preview sets the print mode, hour "21" is night and "12" daylight, and ratio 2 draws at
    // doubled device pixels.
    struct Case {
        const char *name;
        bool everyLayer;
        int labelAvoid;
        int preview;
        const char *hour;
        double ratio;
    };
    const Case cases[] = {
        {"default night", false, 1, 0, "21", 1},
        {"every layer, labels placed", true, 1, 0, "21", 1},
        {"every layer, labels where they always were", true, 0, 0, "21", 1},
        {"every layer in daylight", true, 1, 0, "12", 1},
        {"every layer, print preview", true, 1, 1, "21", 1},
        {"every layer on a 2x screen", true, 1, 0, "21", 2},
        {"every layer on a 2x screen, labels where they always were", true, 0, 0, "21", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto compose = [&](bool cached) {
            return drawn(cached, [&] {
                // Every compose builds its own model from the catalogue, so the plain and cached
                // runs start from identical state.
                SkyModel model;
                test::NullSink sink;
                if (!model.loadCatalogue(NOCTURVA_TEST_DATA_DIR, sink).loaded)
                    return QImage();
                model.settings.time = {"2026", "1", "15", c.hour, "0"};
                ViewSettings &v = model.settings.view;
                if (c.everyLayer) {
                    v.line1 = v.line1J2000 = v.line2 = v.line3 = v.line4 = v.line4J2000 = v.line5 = v.gridScale = 1;
                    v.seiun = v.seiunName = v.seiunName2 = 1;
                    v.seizaName2 = v.seizaName3 = v.seizaOutline = v.seizaPic = 1;
                    v.starName1 = v.starName2 = v.starName3 = v.starName4 = 1;
                    v.moonRinkaku = v.crossLine = 1;
                }
                v.labelAvoid = c.labelAvoid;
                model.settings.print.prMode = c.preview;
                model.applyColors();
                model.projection.screenWidth = 1000;
                model.projection.screenHeight = 700;
                SkyFrame frame;
                ComposeFrame(model, frame, c.ratio);
                // With the cache on, the first compose fills it and the second draws from it. With
                // it off, both are Qt's drawing.
                ComposeFrame(model, frame, c.ratio);  // the second frame draws from the cache
                // Copied so the result survives the frame, which is destroyed when the lambda
                // returns.
                return frame.image().copy();
            });
        };
        const QImage plain = compose(false);
        ASSERT_FALSE(plain.isNull());
        // Emptied before the cached run so the count checked next comes from that run alone.
        LabelGlyphs::shared().clear();
        const QImage cached = compose(true);
        EXPECT_GT(LabelGlyphs::shared().textCount(), 0u);
        EXPECT_EQ(differingPixels(plain, cached), 0);
    }
}

}  // namespace
