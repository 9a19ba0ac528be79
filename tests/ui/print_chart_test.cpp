// star --print: the chart as a PDF, rendered back with pdftoppm (poppler)
// and looked at: a white page, the frame, the boxed footer, black star
// discs sized by magnitude and black constellation lines where the view
// puts them; and the failures that must write nothing.
#include "main/PrintChart.h"
#include "main/RenderCommand.h"
#include "render/ComposeFrame.h"
#include "sky/SkyAdvance.h"
#include "ShippedWorkDir.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

constexpr const char *kWinterNight = "2027/01/15 21:30";
constexpr int kDpi = 150;  // of the rendered page
constexpr int kSiriusYb = 2491;

// VORU.INI of a user in Tokyo looking south, 45 degrees up, at the default zoom.
void writeTokyoSettings()
{
    std::ofstream("VORU.INI", std::ios::binary)
        << "[LOCATION]\r\nName=\x93\x8C\x8B\x9E\r\nLong=E,139\xDF" "42\r\nLat=N,35\xDF" "41\r\nTimeZone=+9.0\r\n"
           "[DISPLAY]\r\nAlt=0\xDF" "0\r\nAzm=45\xDF" "0\r\nScale=7\r\n";
}

class PrintChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("chart");
        dir_ = workDir_->path();
        writeTokyoSettings();
    }
    void TearDown() override { workDir_.reset(); }

    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The first page rendered in grey at kDpi without smoothing, so that
    // hairlines come out as whole dark pixels.
    std::optional<QImage> render(const fs::path &pdf)
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            return std::nullopt;
        QProcess process;
        process.start(pdftoppm, {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                 QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                 QStringLiteral("no"), QStringLiteral("-singlefile"),
                                 QString::fromStdString(pdf.string()), QString::fromStdString((dir_ / "page").string())});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QImage page(QString::fromStdString((dir_ / "page.pgm").string()));
        EXPECT_FALSE(page.isNull());
        fs::remove(dir_ / "page.pgm");
        return page.convertToFormat(QImage::Format_Grayscale8);
    }

    std::optional<test::ShippedWorkDir> workDir_;
    fs::path dir_;
};

bool dark(const QImage &page, int x, int y)
{
    return x >= 0 && y >= 0 && x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < 128;
}

bool darkNear(const QImage &page, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dark(page, x + dx, y + dy))
                return true;
    return false;
}

int darkRun(const QImage &page, int x, int y)
{
    if (!dark(page, x, y))
        return 0;
    int left = x, right = x;
    while (dark(page, left - 1, y))
        --left;
    while (dark(page, right + 1, y))
        ++right;
    return right - left + 1;
}

TEST_F(PrintChartTest, WinterNightOverTokyoOnA4)
{
    const std::set<std::string> before = files();
    const fs::path pdf = dir_ / "chart.pdf";
    ASSERT_EQ(printChart({pdf.string(), "A4", false, 1024, 768, std::string(kWinterNight)}), 0);
    std::set<std::string> after = files();
    after.erase("chart.pdf");
    EXPECT_EQ(after, before);  // no VORU.INI rewritten, no temporary file left
    struct stat st{};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);

    const std::optional<QImage> rendered = render(pdf);
    if (!rendered) {
        if (std::getenv("CI"))
            FAIL() << "pdftoppm (poppler-utils) is missing";
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    }
    const QImage &page = *rendered;
    // A4 at 150 dpi.
    EXPECT_NEAR(page.width(), 1240, 2);
    EXPECT_NEAR(page.height(), 1754, 2);

    // The frame: the picture fills the width inside the 10 mm margins
    // (59 pixels) and keeps the window's 4:3.
    const int mid = page.height() / 3;
    int left = 0;
    while (left < page.width() / 2 && !dark(page, left, mid))
        ++left;
    int right = page.width() - 1;
    while (right > page.width() / 2 && !dark(page, right, mid))
        --right;
    EXPECT_NEAR(left, 59, 2);
    EXPECT_NEAR(right, 1240 - 59, 3);
    int top = 0;
    while (top < page.height() / 2 && !dark(page, page.width() / 2, top))
        ++top;
    const double scale = double(right - left) / 1023;  // page pixels per window pixel
    EXPECT_NEAR(top, 59, 2);
    int bottom = top + static_cast<int>(767 * scale);
    EXPECT_TRUE(darkNear(page, page.width() / 2, bottom));
    // White outside the frame: the margins and the paper below the picture.
    for (const auto &[x, y] : {std::pair{20, 20}, std::pair{1220, 20}, std::pair{600, 1700}, std::pair{20, 1000}})
        EXPECT_FALSE(dark(page, x, y)) << x << "," << y;
    int inkBelow = 0;
    for (int y = bottom + 5; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inkBelow += dark(page, x, y);
    EXPECT_EQ(inkBelow, 0);

    // The footer's box at the top left: an outline longer than the date and
    // site text, inside the frame.
    int longestRule = 0;
    for (int y = top + 2; y < top + 30; ++y) {
        int run = 0;
        for (int x = left + 2; x < left + 600; ++x) {
            run = dark(page, x, y) ? run + 1 : 0;
            longestRule = std::max(longestRule, run);
        }
    }
    EXPECT_GT(longestRule, 150);

    // Where the window's view puts the stars and lines, the page has them:
    // the same places, scaled to the frame.
    int code = 0;
    const std::unique_ptr<SkyModel> model = loadHeadlessSky(std::string(kWinterNight), 1024, 768, code);
    ASSERT_TRUE(model);
    model->advance();
    const Projection &view = model->projection;
    // Places above the horizon only: the ground below it is left white.
    auto onPage = [&](const UnitVec16 &d) -> std::optional<QPoint> {
        const FixedVec date = view.PrecessToDate(d.x, d.y, d.z);
        const UnitVec16 ofDate{static_cast<std::int16_t>(date.x), static_cast<std::int16_t>(date.y),
                               static_cast<std::int16_t>(date.z)};
        if (bodyAltitudeDegrees(view, ofDate) < 2)
            return std::nullopt;
        int x = 0, y = 0;
        if (view.ProjectCatalogue(d.x, d.y, d.z, x, y) != kProjected || x < 30 || y < 60 || x > 994 || y > 738)
            return std::nullopt;
        return QPoint(left + static_cast<int>(x * scale + 0.5), top + static_cast<int>(y * scale + 0.5));
    };
    const auto stars = model->catalogue.stars();
    // Sirius, magnitude -1.5, is the largest disc: 9 u = 27 units at 600 dpi,
    // about 7 pixels here. Stars of magnitude 3 to 4 are 4 u, about 3.
    std::optional<QPoint> sirius;
    std::vector<int> faint;
    for (const StarRecord &star : stars) {
        const std::optional<QPoint> at = onPage(star.dir);
        if (!at)
            continue;
        if (star.ybNumber == kSiriusYb)
            sirius = at;
        else if (star.mag10 > 30 && star.mag10 <= 40 && darkNear(page, at->x(), at->y()))
            faint.push_back(std::max({darkRun(page, at->x(), at->y()), darkRun(page, at->x() - 1, at->y()),
                                      darkRun(page, at->x() + 1, at->y())}));
    }
    ASSERT_TRUE(sirius) << "Sirius is not in the view";
    // Across and down through the disc (a constellation line leaves it
    // along one of them): the shorter is the disc.
    const QImage turned = page.transformed(QTransform().rotate(90));
    int across = 0, down = 0;
    for (int d = -1; d <= 1; ++d) {
        across = std::max(across, darkRun(page, sirius->x(), sirius->y() + d));
        down = std::max(down, darkRun(turned, page.height() - 1 - sirius->y(), sirius->x() + d));
    }
    const int siriusRun = std::min(across, down);
    EXPECT_GE(siriusRun, 6);
    EXPECT_LE(siriusRun, 9);
    ASSERT_GT(faint.size(), 10u);
    std::nth_element(faint.begin(), faint.begin() + faint.size() / 2, faint.end());
    EXPECT_GE(faint[faint.size() / 2], 2);
    EXPECT_LE(faint[faint.size() / 2], 4);

    // Constellation lines: the middle of every long enough segment in the view is dark.
    const auto list = model->catalogue.constellationLines();
    int segments = 0, inked = 0;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] < 0 || list[i + 1] < 0 || static_cast<std::size_t>(list[i + 1]) >= stars.size()
            || static_cast<std::size_t>(list[i]) >= stars.size())
            continue;
        const std::optional<QPoint> a = onPage(stars[static_cast<std::size_t>(list[i])].dir);
        const std::optional<QPoint> b = onPage(stars[static_cast<std::size_t>(list[i + 1])].dir);
        if (!a || !b || (*a - *b).manhattanLength() < 60)
            continue;
        ++segments;
        inked += darkNear(page, (a->x() + b->x()) / 2, (a->y() + b->y()) / 2);
    }
    ASSERT_GT(segments, 20);
    EXPECT_GE(inked, segments * 9 / 10) << inked << " of " << segments;
}

TEST_F(PrintChartTest, PagesAndOrientation)
{
    struct Case {
        const char *page;
        bool landscape;
        double widthMm, heightMm;
    };
    for (const Case &c : {Case{"A3", false, 297, 420}, Case{"b4", true, 364, 257}, Case{"Letter", false, 215.9, 279.4}}) {
        SCOPED_TRACE(c.page);
        const fs::path pdf = dir_ / "sized.pdf";
        ASSERT_EQ(printChart({pdf.string(), c.page, c.landscape, 800, 600, std::string(kWinterNight)}), 0);
        std::ifstream file(pdf, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
        // The page box in points.
        const std::size_t box = bytes.find("/MediaBox");
        ASSERT_NE(box, std::string::npos);
        double x0 = -1, y0 = -1, x1 = 0, y1 = 0;
        ASSERT_EQ(std::sscanf(bytes.c_str() + box, "/MediaBox [%lf %lf %lf %lf]", &x0, &y0, &x1, &y1), 4);
        EXPECT_NEAR(x1 - x0, c.widthMm / 25.4 * 72, 1.5);
        EXPECT_NEAR(y1 - y0, c.heightMm / 25.4 * 72, 1.5);
    }
}

TEST_F(PrintChartTest, FailuresWriteNothing)
{
    const std::set<std::string> before = files();
    const std::string pdf = (dir_ / "chart.pdf").string();
    EXPECT_EQ(printChart({(dir_ / "chart.png").string(), "A4", false, 1024, 768, std::nullopt}), 2);
    EXPECT_EQ(printChart({pdf, "A5", false, 1024, 768, std::nullopt}), 2);
    EXPECT_EQ(printChart({pdf, "A4", false, 1024, 768, std::string("2027-01-15 21:30")}), 2);
    EXPECT_EQ(printChart({(dir_ / "no-such-dir" / "x.pdf").string(), "A4", false, 1024, 768, std::nullopt}), 1);
    EXPECT_EQ(files(), before);
    fs::remove(dir_ / "STARXYZ.DAT");
    EXPECT_EQ(printChart({pdf, "A4", false, 1024, 768, std::nullopt}), 255);
    EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
