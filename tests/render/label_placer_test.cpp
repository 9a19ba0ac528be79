// Labels keep off each other, off the ground and inside the picture, the
// more important ones first; with LabelAvoid off every label stays where it
// always was.
#include "render/ComposeFrame.h"
#include "render/LabelPlacer.h"
#include "scene_fixture.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <memory>

using namespace nocturva;

namespace {

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;

struct PlacerTest : ::testing::Test {
    RenderResources resources;
    QImage image{200, 100, QImage::Format_RGB32};
    LabelPlacer placer;

    void SetUp() override { image.fill(0xFF000000u); }

    QSize sizeOf(const QString &text, int height = 11) const
    {
        const QFontMetrics m(resources.font(height), &image);
        return {m.horizontalAdvance(text), m.height()};
    }
    void place()
    {
        QPainter painter(&image);
        placer.place(painter, resources, false);
    }
    // Text is smoothed: a pixel of a label drawn in pure red or green on
    // black has only that channel.
    bool anyPixel(QRect area, QRgb color) const
    {
        area &= image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (color == kRed ? qRed(p) > 100 && qGreen(p) == 0 : qGreen(p) > 100 && qRed(p) == 0)
                    return true;
            }
        return false;
    }
};

TEST_F(PlacerTest, AMoreImportantLabelKeepsItsPlaceAndTheOtherMovesToAFreeSide)
{
    placer.begin(image.rect());
    const QString star = QStringLiteral("ベラトリックス");
    const QString planet = QStringLiteral("木星");
    // The faint label arrives first but is placed after the planet's name.
    placer.add(LabelRank::StarLabel, 0, {60, 40}, 1, {62, 42}, star, 11, kRed);
    placer.add(LabelRank::SolarSystem, 0, {58, 36}, 3, {58, 44}, planet, 11, kGreen);
    place();

    ASSERT_EQ(placer.placed().size(), 2u);
    const QRect planetRect = placer.placed()[0];
    const QRect starRect = placer.placed()[1];
    EXPECT_EQ(planetRect, QRect(QPoint(58, 44), sizeOf(planet)));
    EXPECT_FALSE(starRect.intersects(planetRect));
    EXPECT_TRUE(image.rect().contains(starRect));
    EXPECT_NE(starRect.topLeft(), QPoint(62, 42));
    EXPECT_TRUE(anyPixel(planetRect, kGreen));
    EXPECT_TRUE(anyPixel(starRect, kRed));
    EXPECT_FALSE(anyPixel(planetRect, kRed));
}

TEST_F(PlacerTest, WithinARankOrderDecidesAndALabelWithNoFreeSideIsDropped)
{
    placer.begin(image.rect());
    // Two stars at one point: the brighter (smaller order) wins every side
    // it needs; a wall of reserved space leaves the second nowhere to go.
    placer.reserve(QRect(0, 0, 200, 30));
    placer.reserve(QRect(0, 60, 200, 40));
    placer.reserve(QRect(0, 0, 40, 100));
    placer.reserve(QRect(160, 0, 40, 100));
    const QString text = QStringLiteral("NGC 1976/M42");
    const int width = sizeOf(text).width();
    ASSERT_LT(width, 120);
    placer.add(LabelRank::DeepSky, 5, {100, 45}, 4, {100 - width / 2, 35}, text, 11, kRed);
    placer.add(LabelRank::DeepSky, 2, {100, 45}, 4, {100 - width / 2, 35}, text, 11, kGreen);
    place();
    ASSERT_EQ(placer.placed().size(), 1u);
    EXPECT_EQ(placer.placed()[0].topLeft(), QPoint(100 - width / 2, 35));
    EXPECT_TRUE(anyPixel(placer.placed()[0], kGreen));
    EXPECT_FALSE(anyPixel(image.rect(), kRed));
}

TEST_F(PlacerTest, NoLabelIsCutAtTheEdgeOrDrawnOnTheGround)
{
    const QString text = QStringLiteral("ベテルギウス");
    const QSize size = sizeOf(text, 13);
    struct Case {
        const char *name;
        QPoint object;
        QPoint usual;
        bool placed;
    } cases[] = {
        {"right edge: moves left of the star", {190, 50}, {192, 52}, true},
        {"top edge: moves below", {100, 2}, {100, -18}, true},
        {"left edge: moves right of the star", {3, 50}, {-60, 40}, true},
        {"under the ground: no label", {100, 90}, {102, 70}, false},
    };
    // Ground over the lowest 15 pixels.
    const std::array<QPoint, 4> ground{{{-10, 85}, {210, 85}, {210, 110}, {-10, 110}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(0xFF000000u);
        placer.begin(image.rect());
        placer.setGround(ground);
        placer.add(LabelRank::StarName, 0, c.object, 2, c.usual, text, 13, kRed);
        place();
        ASSERT_EQ(placer.placed().size(), c.placed ? 1u : 0u);
        if (!c.placed) {
            EXPECT_FALSE(anyPixel(image.rect(), kRed));
            continue;
        }
        const QRect r = placer.placed()[0];
        EXPECT_EQ(r.size(), size);
        EXPECT_TRUE(image.rect().contains(r));
        EXPECT_LT(r.bottom(), 85);
        EXPECT_TRUE(anyPixel(r, kRed));
    }
}

// The Orion area at the default field with Bayer letters, nebulae and every
// name on.
std::unique_ptr<SkyModel> orionModel(int labelAvoid)
{
    auto model = std::make_unique<SkyModel>();
    test::NullSink sink;
    if (!model->loadCatalogue(NOCTURVA_TEST_DATA_DIR, sink).loaded)
        return nullptr;
    ViewSettings &v = model->settings.view;
    v.starName1 = v.starName4 = v.seiun = v.seiunName = v.seiunName2 = v.seizaName1 = 1;
    v.labelAvoid = labelAvoid;
    model->settings.display = {"0", "0", "45", "0", "7"};
    model->settings.time = {"2026", "1", "15", "21", "0"};
    model->projection.screenWidth = 1200;
    model->projection.screenHeight = 800;
    model->applyColors();
    return model;
}

TEST(LabelAvoid, OrionAreaLabelsNeitherOverlapNorLeaveThePicture)
{
    for (const int preview : {0, 1}) {
        SCOPED_TRACE(preview ? "print preview" : "screen");
        auto model = orionModel(1);
        ASSERT_TRUE(model);
        model->settings.print.prMode = preview;
        SkyFrame frame;
        ComposeFrame(*model, frame);
        const std::vector<QRect> &placed = model->labelPlacer.placed();
        EXPECT_GT(placed.size(), 100u);
        EXPECT_LT(placed.size(), static_cast<std::size_t>(model->labelPlacer.labelCount()));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(QRect(0, 0, 1200, 800).contains(placed[i])) << placed[i].x() << "," << placed[i].y();
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " " << j;
        }
    }
}

TEST(LabelAvoid, OffLeavesTheLabelsWhereTheyAlwaysWereAndOnChangesThePicture)
{
    auto off = orionModel(0);
    auto on = orionModel(1);
    ASSERT_TRUE(off && on);
    SkyFrame offFrame, onFrame;
    ComposeFrame(*off, offFrame);
    ComposeFrame(*on, onFrame);
    EXPECT_EQ(off->labelPlacer.labelCount(), 0);  // nothing went through the placer
    EXPECT_NE(offFrame.image(), onFrame.image());

    // Without collisions a placed label is drawn exactly where it always is:
    // the constellation names alone lie well apart in the middle of the
    // picture (only those near its edges move or go), so the middle is the
    // same either way.
    for (auto *model : {off.get(), on.get()}) {
        ViewSettings &v = model->settings.view;
        v.starName1 = v.starName4 = v.seiun = v.seizaLine1 = v.wakusei = v.horizon = v.centerMark = 0;
        v.starBright = "-9";
    }
    SkyFrame a, b;
    ComposeFrame(*off, a);
    ComposeFrame(*on, b);
    const QRect middle(300, 200, 600, 400);
    EXPECT_EQ(a.image().copy(middle), b.image().copy(middle));
    int inMiddle = 0;
    for (const QRect &r : on->labelPlacer.placed())
        inMiddle += middle.contains(r) ? 1 : 0;
    EXPECT_GE(inMiddle, 5);
}

}  // namespace
