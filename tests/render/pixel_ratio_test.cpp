// The sky picture for a screen with more device pixels than logical ones:
// the same view composed at device pixels, finer, not blown up; and at one
// device pixel per logical pixel exactly the picture it always was.
#include "common/FixedVector.h"
#include "render/ComposeFrame.h"
#include "scene_fixture.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace nocturva;

namespace {

// A model over the shipped catalogue with every layer that draws no text:
// the reference pictures must not depend on the fonts installed.
std::unique_ptr<SkyModel> textFreeModel(int width, int height)
{
    auto model = std::make_unique<SkyModel>();
    test::NullSink sink;
    if (!model->loadCatalogue(NOCTURVA_TEST_DATA_DIR, sink).loaded)
        return nullptr;
    ViewSettings &v = model->settings.view;
    v.direction = v.seizaName1 = v.seizaName2 = v.seizaName3 = 0;
    v.starName1 = v.starName2 = v.starName4 = v.wakuseiName = 0;
    v.seiunName = v.seiunName2 = 0;
    v.seiun = v.seizaOutline = v.seizaPic = v.seizaLine1 = 1;
    v.line1 = v.line3 = v.line4 = v.line5 = 1;
    v.gridScale = 0;
    v.centerMark = v.crossLine = 1;
    v.milkyWay = v.wakusei = 1;
    model->projection.screenWidth = width;
    model->projection.screenHeight = height;
    model->applyColors();
    return model;
}

QString referencePath(const char *name)
{
    return QStringLiteral(NOCTURVA_RENDER_REFERENCE_DIR "/") + QString::fromLatin1(name);
}

// Pixels that differ between two pictures of one size.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u);
    return count;
}

// At one device pixel per logical pixel the picture is the one stored in
// tests/render/reference. Setting NOCTURVA_WRITE_REFERENCES writes the
// pictures afresh instead, for a change of the look that is meant.
TEST(PixelRatioFrame, AtRatioOneThePictureIsTheStoredOne)
{
    struct Case {
        const char *file;
        SimulatedTime time;
        DisplaySettings display;
        bool trails;
    };
    const Case cases[] = {
        {"night-west.png", {"2026", "1", "15", "21", "0"}, {"290", "0", "30", "0", "7"}, false},
        {"night-wide-trails.png", {"2026", "1", "15", "22", "0"}, {"30", "0", "45", "0", "4"}, true},
        {"day-sun.png", {"2026", "3", "20", "12", "0"}, {"0", "0", "50", "0", "6"}, false},
    };
    const bool write = std::getenv("NOCTURVA_WRITE_REFERENCES") != nullptr;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        auto model = textFreeModel(640, 480);
        ASSERT_TRUE(model);
        model->settings.time = c.time;
        model->settings.display = c.display;
        model->settings.view.kiseki = c.trails ? 1 : 0;
        SkyFrame frame;
        ComposeFrame(*model, frame);
        if (c.trails) {
            for (int step = 0; step < 3; ++step) {
                stepSimulatedTime(model->settings, 20);
                ComposeFrame(*model, frame);
            }
        }
        const QImage picture = frame.image().convertToFormat(QImage::Format_RGB32);
        if (write) {
            QDir().mkpath(QStringLiteral(NOCTURVA_RENDER_REFERENCE_DIR));
            ASSERT_TRUE(picture.save(referencePath(c.file)));
            continue;
        }
        const QImage reference = QImage(referencePath(c.file)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << "no reference picture";
        ASSERT_EQ(picture.size(), reference.size());
        const int differing = differingPixels(picture, reference);
        if (differing != 0)
            picture.save(QDir::temp().filePath(QString::fromLatin1(c.file)));
        EXPECT_EQ(differing, 0) << "the picture differs; written to the temporary directory";
    }
}


// Screen points of the brightest stars in view, at least `margin` pixels
// inside the picture, brightest first.
std::vector<std::pair<const StarRecord *, QPoint>> brightStarsInView(const SkyModel &model, const Projection &projection,
                                                                     int margin, std::size_t count)
{
    std::vector<const StarRecord *> stars;
    for (const StarRecord &star : model.catalogue.stars())
        stars.push_back(&star);
    std::stable_sort(stars.begin(), stars.end(), [](auto *a, auto *b) { return a->mag10 < b->mag10; });
    std::vector<std::pair<const StarRecord *, QPoint>> found;
    const QRect inside = QRect(0, 0, projection.screenWidth, projection.screenHeight).adjusted(margin, margin, -margin, -margin);
    for (const StarRecord *star : stars) {
        int x = 0, y = 0;
        if (projection.ProjectCatalogue(star->dir.x, star->dir.y, star->dir.z, x, y) == kProjected &&
            inside.contains(x, y))
            found.emplace_back(star, QPoint(x, y));
        if (found.size() == count)
            break;
    }
    return found;
}

// The same view at ratios 1.5, 2 and 3: the screen is the logical one times
// the ratio, a direction lands at the ratio times its logical point, a
// screen point reads back the same sky, the view's field and the Sun's
// disc grow with it.
TEST(PixelRatioFrame, TheDeviceProjectionIsTheLogicalViewFiner)
{
    auto model = textFreeModel(801, 561);
    ASSERT_TRUE(model);
    model->settings.time = {"2026", "1", "15", "21", "0"};
    model->settings.display = {"300", "0", "35", "0", "6"};
    model->advance();
    const Projection &logical = model->projection;
    EXPECT_EQ(logical.pixelScale, kPixelScaleOne);
    double logicalWidth = 0, logicalHeight = 0;
    viewSizeDegrees(logical, logicalWidth, logicalHeight);

    for (const double ratio : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const Projection device = logical.atPixelRatio(ratio);
        EXPECT_EQ(device.screenWidth, std::lround(801 * ratio));
        EXPECT_EQ(device.screenHeight, std::lround(561 * ratio));
        EXPECT_DOUBLE_EQ(device.pixelRatio(), ratio);
        double width = 0, height = 0;
        viewSizeDegrees(device, width, height);
        EXPECT_NEAR(width, logicalWidth, 0.2);
        EXPECT_NEAR(height, logicalHeight, 0.2);
        EXPECT_NEAR(sunDiscRadius(device), ratio * sunDiscRadius(logical), ratio);

        int oddPoints = 0;
        for (const auto &[star, at] : brightStarsInView(*model, logical, 2, 40)) {
            int x = 0, y = 0;
            ASSERT_EQ(device.ProjectCatalogue(star->dir.x, star->dir.y, star->dir.z, x, y), kProjected);
            // The logical point is the true one truncated to a logical
            // pixel; the device point is within that pixel and one device
            // pixel of rounding.
            EXPECT_NEAR(x, at.x() * ratio, ratio + 1);
            EXPECT_NEAR(y, at.y() * ratio, ratio + 1);
            oddPoints += (x % 2) + (y % 2);
        }
        // Finer: device points are not only the logical ones times the ratio.
        if (ratio == 2.0) {
            EXPECT_GT(oddPoints, 10);
        }

        for (const QPoint p : {QPoint(40, 30), QPoint(400, 280), QPoint(760, 500), QPoint(100, 520)}) {
            double azimuth = 0, altitude = 0, deviceAzimuth = 0, deviceAltitude = 0;
            logical.ScreenToHorizontal(p.x(), p.y(), azimuth, altitude);
            device.ScreenToHorizontal(static_cast<int>(std::lround(p.x() * ratio)),
                                      static_cast<int>(std::lround(p.y() * ratio)), deviceAzimuth, deviceAltitude);
            // A logical pixel is about 0.16 degrees at this field.
            EXPECT_NEAR(std::remainder(deviceAzimuth - azimuth, 360.0) * std::cos(altitude * M_PI / 180), 0, 0.2);
            EXPECT_NEAR(deviceAltitude, altitude, 0.2);
            const FixedVec h = horizontalDirection(deviceAzimuth, deviceAltitude);
            int x = 0, y = 0;
            device.ProjectHorizontal(h.x, h.y, h.z, x, y);
            EXPECT_NEAR(x, p.x() * ratio, ratio + 1);
            EXPECT_NEAR(y, p.y() * ratio, ratio + 1);
        }
    }
    // At ratio 1 an exact copy.
    const Projection same = logical.atPixelRatio(1);
    EXPECT_EQ(same.screenWidth, logical.screenWidth);
    EXPECT_EQ(same.VEP, logical.VEP);
    EXPECT_EQ(same.pixelScale, logical.pixelScale);
}

// Composed at ratio 2: twice the pixels each way, marked with the ratio;
// the same status; every bright star drawn where the finer view puts it,
// in the colour it has at 1x, as a 2 x 2 block per dot; labels at twice the
// font size and twice the offsets.
TEST(PixelRatioFrame, AtRatioTwoThePictureHasTwiceThePixelsAndTheSameSky)
{
    auto model = textFreeModel(640, 480);
    ASSERT_TRUE(model);
    model->settings.time = {"2026", "1", "15", "21", "0"};
    model->settings.display = {"0", "0", "40", "0", "6"};
    model->settings.view.seizaLine1 = model->settings.view.line1 = model->settings.view.line3 = 0;
    model->settings.view.line4 = model->settings.view.line5 = model->settings.view.centerMark = 0;
    model->settings.view.milkyWay = 0;
    const SkyInstant instant = model->advance();

    SkyFrame one, two;
    const FrameStatus oneStatus = DrawFrame(*model, instant, one);
    const FrameStatus twoStatus = DrawFrame(*model, instant, two, 2);
    ASSERT_EQ(two.image().size(), QSize(1280, 960));
    EXPECT_EQ(two.image().devicePixelRatio(), 2.0);
    EXPECT_EQ(one.image().devicePixelRatio(), 1.0);
    EXPECT_EQ(twoStatus.fieldOfViewText, oneStatus.fieldOfViewText);
    EXPECT_EQ(twoStatus.starLimit, oneStatus.starLimit);

    const Projection device = model->projection.atPixelRatio(2);
    const auto stars = brightStarsInView(*model, model->projection, 4, 25);
    ASSERT_EQ(stars.size(), 25u);
    for (const auto &[star, at] : stars) {
        int x = 0, y = 0;
        ASSERT_EQ(device.ProjectCatalogue(star->dir.x, star->dir.y, star->dir.z, x, y), kProjected);
        const QRgb colour = one.image().pixel(at) | 0xFF000000u;
        // The centre dot is the block (x - 1, y - 1) .. (x, y).
        for (const QPoint d : {QPoint(-1, -1), QPoint(0, -1), QPoint(-1, 0), QPoint(0, 0)})
            EXPECT_EQ(two.image().pixel(QPoint(x, y) + d) | 0xFF000000u, colour) << star->ybNumber;
    }

    // Labels: the planets' and the proper names, placed one by one.
    model->settings.view.starName4 = model->settings.view.wakuseiName = model->settings.view.seizaName1 = 1;
    DrawFrame(*model, instant, one);
    const std::vector<QRect> onePlaced = model->labelPlacer.placed();
    DrawFrame(*model, instant, two, 2);
    const std::vector<QRect> twoPlaced = model->labelPlacer.placed();
    ASSERT_GE(onePlaced.size(), 5u);
    ASSERT_GE(twoPlaced.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QRect &a = onePlaced[i];
        const QRect &b = twoPlaced[i];
        EXPECT_NEAR(b.height(), 2 * a.height(), 2);
        EXPECT_NEAR(b.width(), 2 * a.width(), 2 + a.width() / 10);
        EXPECT_NEAR(b.left(), 2 * a.left(), 3);
        EXPECT_NEAR(b.top(), 2 * a.top(), 3);
    }
}

}  // namespace
