// The sky picture for a screen with more device pixels than logical ones:
// the same view composed at device pixels, finer, not blown up; and at one
// device pixel per logical pixel exactly the picture it always was.
#include "render/ComposeFrame.h"
#include "scene_fixture.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

}  // namespace
