// A printed page: the view magnified onto the page with symbols sized by the
// symbol unit, the complaints about unusable options, the page narrower than
// the window, and the window's projection given back untouched.
#include "render/PrintPage.h"
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace nocturva;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;

class RecordingSink : public MessageSink {
public:
    void show(const std::string &text, const std::string &caption, MessageIcon) override
    {
        shown.push_back({text, caption});
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

// The shipped sky over the default site on a winter night, 800 x 600,
// looking high into the south at the default zoom (level 7).
std::unique_ptr<SkyModel> winterModel()
{
    auto model = std::make_unique<SkyModel>();
    test::NullSink sink;
    if (!model->loadCatalogue(NOCTURVA_TEST_DATA_DIR, sink).loaded)
        return nullptr;
    model->settings.time = {"2026", "1", "15", "21", "0"};
    model->settings.display = {"0", "0", "50", "0", "7"};
    model->projection.setFieldOfViewLevel(7);
    model->projection.screenWidth = 800;
    model->projection.screenHeight = 600;
    model->applyColors();
    return model;
}

// Only the stars: no lines, names, marks or horizon near them.
void starsOnly(ViewSettings &v)
{
    v.direction = v.horizon = v.centerMark = v.seizaLine1 = v.seizaName1 = v.starName4 = v.wakusei = 0;
}

QImage whitePage(int width, int height)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(kWhite);
    return page;
}

// Length of the run of black pixels through (x, y) along its row.
int blackRun(const QImage &image, int x, int y)
{
    if ((image.pixel(x, y) | kBlack) != kBlack)
        return 0;
    int left = x, right = x;
    while (left > 0 && (image.pixel(left - 1, y) | kBlack) == kBlack)
        --left;
    while (right + 1 < image.width() && (image.pixel(right + 1, y) | kBlack) == kBlack)
        ++right;
    return right - left + 1;
}

TEST(PrintPage, AutomaticA4PageAtLevel7)
{
    auto model = winterModel();
    ASSERT_TRUE(model);
    starsOnly(model->settings.view);
    model->advance();

    // 4800 units across: k = 6, s = 3, u = (685 x 2 + 4800) div 1500 = 4.
    QImage page = whitePage(4800, 3600);
    RecordingSink messages;
    PrintLayout layout;
    {
        QPainter painter(&page);
        layout = PrintPage(*model, painter, page.size(), messages);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(layout.magnification, 6);
    EXPECT_EQ(layout.footerScale, 3);
    EXPECT_EQ(layout.symbolUnit, 4);

    // Where the page's projection puts a star of magnitude 0.5 standing clear
    // of its neighbours: a black disc 7 u = 28 units across.
    Projection onPage = model->projection;
    onPage.screenWidth = 4800;
    onPage.screenHeight = 3600;
    onPage.magnification = 6;
    std::optional<QPoint> found;
    const auto stars = model->catalogue.stars();
    for (std::size_t i = 0; i < stars.size() && !found; ++i) {
        if (stars[i].mag10 != 5)
            continue;
        int x = 0, y = 0;
        if (onPage.ProjectCatalogue(stars[i].dir.x, stars[i].dir.y, stars[i].dir.z, x, y) != kProjected)
            continue;
        if (x < 400 || y < 400 || x > 4400 || y > 3200)
            continue;
        bool clear = true;
        for (int dy = -40; dy <= 40 && clear; ++dy)
            for (int dx : {-40, -20, 20, 40})
                clear = clear && page.pixel(x + dx, y + dy) == kWhite;
        if (clear)
            found = QPoint(x, y);
    }
    ASSERT_TRUE(found) << "no magnitude 0.5 star in the view";
    EXPECT_EQ(blackRun(page, found->x(), found->y()), 28);
    EXPECT_EQ(page.pixel(found->x() - 14, found->y()), kBlack);
    EXPECT_EQ(page.pixel(found->x() - 15, found->y()), kWhite);
    EXPECT_EQ(page.pixel(found->x() + 13, found->y()), kBlack);
    EXPECT_EQ(page.pixel(found->x() + 14, found->y()), kWhite);

    // The frame runs round the magnified picture, the footer box is scaled
    // by s: its outline starts at 10 s - 2 s = 24.
    EXPECT_EQ(page.pixel(0, 1800), kBlack);
    EXPECT_EQ(page.pixel(4799, 1800), kBlack);
    EXPECT_EQ(page.pixel(2400, 3599), kBlack);
    EXPECT_EQ(page.pixel(2400, 0), kBlack);
    EXPECT_EQ(page.pixel(24, 60), kBlack);
    EXPECT_EQ(page.pixel(23, 60), kWhite);
    EXPECT_EQ(page.pixel(30, 24), kBlack);
}

TEST(PrintPage, UnusableOptionsAreReportedAndReplaced)
{
    auto model = winterModel();
    ASSERT_TRUE(model);
    model->settings.print.option1 = 0;
    model->settings.print.option1Value = "abc";
    QImage page = whitePage(4800, 3600);
    RecordingSink messages;
    QPainter painter(&page);
    const PrintLayout layout = PrintPage(*model, painter, page.size(), messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "印刷の設定(1)が無効です\n\n規定値にて印刷を実行します");
    EXPECT_EQ(messages.shown[0].second, "Nocturva");
    EXPECT_EQ(layout.sizeCoefficient, 1500);
    EXPECT_EQ(layout.symbolUnit, 4);

    model->settings.print = {};
    model->settings.print.option2 = 0;
    model->settings.print.option2Value = "";
    messages.shown.clear();
    PrintPage(*model, painter, page.size(), messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "印刷の設定(2)が無効です\n\n規定値にて印刷を実行します");
}

TEST(PrintPage, TheWindowGetsItsViewBackPixelForPixel)
{
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "print preview" : "sky");
        auto model = winterModel();
        ASSERT_TRUE(model);
        model->settings.print.prMode = preview ? 1 : 0;
        SkyFrame frame;
        ComposeFrame(*model, frame);
        const QImage before = frame.image().copy();
        const Projection projection = model->projection;

        QImage page = whitePage(2400, 3400);
        RecordingSink messages;
        {
            QPainter painter(&page);
            const PrintLayout layout = PrintPage(*model, painter, page.size(), messages);
            EXPECT_EQ(layout.magnification, 3);
            // The painter is handed back with no mapping or clip of the page.
            EXPECT_EQ(painter.window(), QRect(0, 0, 2400, 3400));
            EXPECT_EQ(painter.viewport(), QRect(0, 0, 2400, 3400));
            EXPECT_FALSE(painter.hasClipping());
        }
        EXPECT_EQ(model->projection.screenWidth, 800);
        EXPECT_EQ(model->projection.screenHeight, 600);
        EXPECT_EQ(model->projection.magnification, 1);
        EXPECT_EQ(model->projection.VE, projection.VE);
        EXPECT_EQ(model->projection.VEP, projection.VEP);
        EXPECT_EQ(model->projection.divisor, projection.divisor);
        // The next picture drawn for the window is symbols and footer of screen size.
        EXPECT_EQ(model->scene().symbolUnit, 1);
        EXPECT_EQ(model->scene().footerScale, 1);
        ComposeFrame(*model, frame);
        EXPECT_TRUE(frame.image() == before);
    }
}

TEST(PrintPage, PageNarrowerThanTheWindowGetsTheWholePictureShrunk)
{
    auto model = winterModel();
    ASSERT_TRUE(model);
    // 400 units under an 800-pixel window: P div W = 0.
    QImage page = whitePage(400, 560);
    RecordingSink messages;
    PrintLayout layout;
    {
        QPainter painter(&page);
        layout = PrintPage(*model, painter, page.size(), messages);
    }
    EXPECT_TRUE(layout.scaledDown);
    EXPECT_EQ(layout.viewportWidth, 400);
    EXPECT_EQ(layout.viewportHeight, 300);
    // The frame's left and top edges, the footer near the corner and stars
    // and lines all over the half-size picture; nothing below it.
    // (Half-unit lines may come out grey.)
    EXPECT_NE(page.pixel(0, 150), kWhite);
    EXPECT_NE(page.pixel(200, 0), kWhite);
    int inkLeft = 0, inkRight = 0, inkBelow = 0;
    for (int y = 40; y < 290; ++y)
        for (int x = 5; x < 395; ++x)
            if (page.pixel(x, y) != kWhite)
                ++(x < 200 ? inkLeft : inkRight);
    for (int y = 302; y < 560; ++y)
        for (int x = 0; x < 400; ++x)
            inkBelow += page.pixel(x, y) != kWhite;
    EXPECT_GT(inkLeft, 50);
    EXPECT_GT(inkRight, 50);
    EXPECT_EQ(inkBelow, 0);
    EXPECT_EQ(model->projection.screenWidth, 800);
}

}  // namespace
