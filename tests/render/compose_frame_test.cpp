// Frame composition: the sky colour by the Sun's altitude, the star limit,
// print preview and the status texts.
#include "render/ComposeFrame.h"
#include "scene_fixture.h"
#include "sky/TimeArguments.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace nocturva;

namespace {

// A model over the shipped catalogue with every layer that could cover the
// sky's own colour switched off.
std::unique_ptr<SkyModel> bareSkyModel(int width = 640, int height = 480)
{
    auto model = std::make_unique<SkyModel>();
    test::NullSink sink;
    if (!model->loadCatalogue(NOCTURVA_TEST_DATA_DIR, sink).loaded)
        return nullptr;
    ViewSettings &v = model->settings.view;
    v.direction = v.seizaLine1 = v.seizaName1 = v.starName4 = v.wakusei = v.centerMark = v.milkyWay = 0;
    v.starBright = "-9";  // no star bright enough
    model->settings.display = {"0", "0", "80", "0", "7"};  // high in the southern sky
    model->projection.screenWidth = width;
    model->projection.screenHeight = height;
    model->applyColors();
    return model;
}

// Steps the simulated time from `from` until the Sun's twilight level is
// `level`; false when it never is within a day.
bool findTwilightLevel(SkyModel &model, SimulatedTime from, int level)
{
    model.settings.time = from;
    for (int minute = 0; minute < 1440; ++minute) {
        if (AdvanceSky(model.settings, model.projection, model.catalogue, model.state).twilightLevel == level)
            return true;
        stepSimulatedTime(model.settings, 1);
    }
    return false;
}

TEST(ComposeFrame, SkyColourFollowsTheSun)
{
    auto model = bareSkyModel();
    ASSERT_TRUE(model);
    for (int level : {0, 14, 34, 70}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(findTwilightLevel(*model, {"2026", "3", "20", "12", "0"}, level));
        SkyFrame frame;
        const FrameStatus status = ComposeFrame(*model, frame);
        EXPECT_EQ(status.twilightLevel, level);
        EXPECT_EQ(status.sunImage, status.sunAltitudeDegrees >= 0 ? 0 : 1);
        // Well above the haze, the sky has the gradient's top colour.
        const QRgb top = 0xFF000000u | skyGradientRow(level)[0];
        EXPECT_EQ(frame.image().pixel(320, 20), top);
        EXPECT_EQ(frame.image().pixel(20, 200), top);
        // Stars are dimmed by daylight: the limit drops by two tenths per
        // level below full night. At 10 degrees of altitude (level 14) a
        // limit of magnitude 7 becomes 1.4.
        model->settings.view.starBright = "7";
        EXPECT_EQ(ComposeFrame(*model, frame).starLimit, 70 + level - 70);
        model->settings.view.starBright = "-9";
    }
}

TEST(ComposeFrame, WithoutHorizonTheSkyIsBlackAndStarsUndimmed)
{
    auto model = bareSkyModel();
    ASSERT_TRUE(model);
    model->settings.time = {"2026", "6", "21", "12", "0"};  // midday
    model->settings.view.horizon = 0;
    SkyFrame frame;
    model->settings.view.starBright = "7";
    const FrameStatus status = ComposeFrame(*model, frame);
    EXPECT_GT(status.sunAltitudeDegrees, 17);
    EXPECT_EQ(status.starLimit, 70);
    model->settings.view.starBright = "-9";
    ComposeFrame(*model, frame);
    EXPECT_EQ(frame.image().pixel(320, 20), 0xFF000000u);
    EXPECT_EQ(frame.image().pixel(600, 400), 0xFF000000u);
}

TEST(ComposeFrame, PrintPreviewIsBlackOnWhiteWithAFrame)
{
    // On a plain screen and on one scaled 2x, where the page has its device pixels.
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        auto model = bareSkyModel();
        ASSERT_TRUE(model);
        model->settings.time = {"2026", "6", "21", "12", "0"};
        model->settings.print.prMode = 1;
        SkyFrame frame;
        const FrameStatus status = ComposeFrame(*model, frame, ratio);
        const QImage &page = frame.image();
        ASSERT_EQ(page.size(), QSize(640, 480) * ratio);
        EXPECT_EQ(page.pixel(320 * ratio, 240 * ratio), 0xFFFFFFFFu);
        EXPECT_EQ(page.pixel(0, 240 * ratio), 0xFF000000u);
        EXPECT_EQ(page.pixel(640 * ratio - 1, 240 * ratio), 0xFF000000u);
        EXPECT_EQ(page.pixel(320 * ratio, 480 * ratio - 1), 0xFF000000u);
        EXPECT_EQ(status.dateText, QStringLiteral("2026/ 6/21 12:00"));
        // The footer box sits at the top left.
        bool footerInk = false;
        for (int x = 10 * ratio; x < 200 * ratio && !footerInk; ++x)
            footerInk = page.pixel(x, 15 * ratio) != 0xFFFFFFFFu;
        EXPECT_TRUE(footerInk);
    }
}

TEST(ComposeFrame, StatusTexts)
{
    auto model = bareSkyModel(800, 600);
    ASSERT_TRUE(model);
    model->settings.time = {"2026", "12", "5", "9", "7"};
    SkyFrame frame;
    FrameStatus status = ComposeFrame(*model, frame);
    EXPECT_EQ(status.dateText, QStringLiteral("2026/12/ 5  9:07"));
    // Level 7, divisor 15: 8191 div 15 = 546 pixels to 90 degrees.
    EXPECT_EQ(status.fieldOfViewText, QString::asprintf("%5.1lf\uFF9F\u00D7%5.1lf\uFF9F", 400.0 / 546 * 180,
                                                        300.0 / 546 * 180));
    EXPECT_TRUE(status.sunAltitudeText.endsWith(QChar(0xFF9F)));
    model->settings.display.scale = "0";  // the whole sky: limited to 180 degrees
    status = ComposeFrame(*model, frame);
    EXPECT_EQ(status.fieldOfViewText, QString::asprintf("%5.1lf\uFF9F\u00D7%5.1lf\uFF9F", 180.0 * 400 / 8191,
                                                        180.0 * 300 / 8191));

    Projection empty;
    double w = 1, h = 1;
    viewSizeDegrees(empty, w, h);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);
}

TEST(ComposeFrame, MoonImageByPhaseAndAltitude)
{
    struct {
        double elongation, altitude;
        int image;
    } cases[] = {
        {0, 10, 4},     {22.4, 10, 4},  {22.5, 10, 5},   {67.5, 10, 6},  {112.5, 10, 7},  {157.5, 10, 0},
        {180, 10, 0},   {202.5, 10, 1}, {247.5, 10, 2},  {292.5, 10, 3}, {337.5, 10, 4},  {359.9, 10, 4},
        {22.4, -1, 12}, {22.5, -1, 13}, {180, -0.1, 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(moonImageIndex(c.elongation, c.altitude), c.image) << c.elongation << " " << c.altitude;
}

}  // namespace

namespace {

// Point of the brightest star in the picture at a pixel ratio, or none.
std::optional<QPoint> brightestStarPoint(const SkyModel &model, double ratio)
{
    const Projection projection = model.projection.atPixelRatio(ratio);
    std::optional<QPoint> best;
    int bestMagnitude = 1000;
    for (const StarRecord &star : model.catalogue.stars()) {
        int x = 0, y = 0;
        if (star.mag10 < bestMagnitude &&
            projection.ProjectCatalogue(star.dir.x, star.dir.y, star.dir.z, x, y) == kProjected &&
            x > 20 && y > 20 && x < projection.screenWidth - 20 && y < projection.screenHeight - 20) {
            best = QPoint(x, y);
            bestMagnitude = star.mag10;
        }
    }
    return best;
}

TEST(ComposeFrame, TrailsSurviveTimeStepsAndVanishWhenSwitchedOff)
{
    // On a plain screen and on one scaled 2x, where the trails have its device pixels.
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        auto model = bareSkyModel();
        ASSERT_TRUE(model);
        model->settings.view.starBright = "7";
        model->settings.view.kiseki = 1;
        model->settings.time = {"2026", "1", "15", "22", "0"};
        model->settings.display = {"0", "0", "50", "0", "7"};
        SkyFrame frame;
        ComposeFrame(*model, frame, ratio);
        const std::optional<QPoint> first = brightestStarPoint(*model, ratio);
        ASSERT_TRUE(first);
        const QRgb starColour = frame.image().pixel(*first);
        const QRgb sky = frame.image().pixel(2, 2);
        ASSERT_NE(starColour, sky);

        for (int step = 0; step < 3; ++step) {
            stepSimulatedTime(model->settings, 10);
            ComposeFrame(*model, frame, ratio);
        }
        const std::optional<QPoint> last = brightestStarPoint(*model, ratio);
        ASSERT_TRUE(last);
        ASSERT_GT((*last - *first).manhattanLength(), 6 * ratio);  // it has moved on
        EXPECT_EQ(frame.image().pixel(*first), starColour);  // and left its trail
        EXPECT_NE(frame.image().pixel(*last), sky);

        model->settings.view.kiseki = 0;
        ComposeFrame(*model, frame, ratio);
        EXPECT_NE(frame.image().pixel(*first), starColour);
        EXPECT_NE(frame.image().pixel(*last), sky);

        // Switched on again, the trails start afresh.
        model->settings.view.kiseki = 1;
        ComposeFrame(*model, frame, ratio);
        stepSimulatedTime(model->settings, 10);
        ComposeFrame(*model, frame, ratio);
        EXPECT_NE(frame.image().pixel(*first), starColour);
    }
}

}  // namespace
