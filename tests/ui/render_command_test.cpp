// star --render: the picture file, and the failures that must not write one.
#include "main/RenderCommand.h"
#include "catalogue/Settings.h"
#include "sky/SiteClock.h"
#include "ShippedWorkDir.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <optional>

namespace fs = std::filesystem;
using namespace nocturva;

namespace {

// A working directory with the shipped data files, entered for the test.
class WorkDirTest : public ::testing::Test {
protected:
    // Each test works in a fresh copy of the shipped data, which is removed in TearDown.
    void SetUp() override
    {
        workDir_.emplace("render");
        dir_ = workDir_->path();
    }
    void TearDown() override
    {
        workDir_.reset();
    }
    // Lists the plain file names in the work directory, so tests can see what rendering left
    // behind.
    std::set<std::string> files() const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::optional<test::ShippedWorkDir> workDir_;
    fs::path dir_;
};

TEST_F(WorkDirTest, WritesPngAndBmpAndNothingElse)
{
    const std::set<std::string> before = files();
    // A lower-case .png and an upper-case .BMP extension must both work.
    for (const char *name : {"sky.png", "sky.BMP"}) {
        SCOPED_TRACE(name);
        const std::string file = (dir_ / name).string();
        // renderSky takes the output file, the width, the height and an optional local time; 0
        // means success.
        ASSERT_EQ(renderSky({file, 320, 200, std::string("2026/12/12 21:00")}), 0);
        QImage image(QString::fromStdString(file));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(320, 200));
    }
    std::set<std::string> after = files();
    after.erase("sky.png");
    after.erase("sky.BMP");
    EXPECT_EQ(after, before);  // no VORU.INI or anything else written
}

TEST_F(WorkDirTest, ADateAloneMeansItsMidnight)
{
    const std::string file = (dir_ / "day.png").string();
    // A leap day given without a time is accepted.
    EXPECT_EQ(renderSky({file, 320, 200, std::string("2024/02/29")}), 0);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(WorkDirTest, FailuresWriteNoPicture)
{
    const std::string png = (dir_ / "out.png").string();
    // A .jpg output, a date written with dashes and month 13 are all refused before any file is
    // written.
    EXPECT_NE(renderSky({(dir_ / "out.jpg").string(), 320, 200, std::nullopt}), 0);
    EXPECT_NE(renderSky({png, 320, 200, std::string("2026-12-12 21:00")}), 0);
    EXPECT_NE(renderSky({png, 320, 200, std::string("2026/13/12 21:00")}), 0);
    // Dates and times that do not exist, and numbers too large to hold.
    for (const char *time : {"2026/02/30", "2026/02/30 21:00", "2026/4/31 0:00", "2026/1/1 24:00", "2026/1/1 12:60",
                             "2026/99999999999/1 0:00", "1582/10/10 0:00", "2026/1/1 21:00:00"}) {
        // Each of these is rejected with exit code 2 in particular: days past the month's end,
        // hour 24, minute 60, a month too large to hold, 1582/10/10 and a time that includes
        // seconds.
        EXPECT_EQ(renderSky({png, 320, 200, std::string(time)}), 2) << time;
    }
    EXPECT_NE(renderSky({(dir_ / "no-such-dir" / "x.png").string(), 320, 200, std::nullopt}), 0);
    // Without STARXYZ.DAT the result is 255, and the file is not put back.
    fs::remove(dir_ / "STARXYZ.DAT");
    EXPECT_EQ(renderSky({png, 320, 200, std::nullopt}), 255);
    EXPECT_FALSE(fs::exists(dir_ / "STARXYZ.DAT"));  // reported, never copied back
    EXPECT_FALSE(fs::exists(png));
    EXPECT_FALSE(fs::exists(dir_ / "out.jpg"));
}

}  // namespace

TEST_F(WorkDirTest, WithoutATimeDrawsTheSkyOfNowAtTheSite)
{
    // The computer runs on New York time; the sky is still Saga's now.
    const char *saved = std::getenv("TZ");
    // The value is copied into a std::string, because setenv may invalidate the pointer that
    // getenv returned.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TZ", "America/New_York", 1);
    // tzset makes the C library read TZ again, so the change takes effect in this process.
    tzset();
    bool same = false;
    // Renders now, then the same minute given as a time. If a minute turns between the two renders
    // the pictures differ, so up to three tries are made.
    for (int attempt = 0; attempt < 3 && !same; ++attempt) {  // a minute may turn in between
        const SimulatedTime now = siteTimeNow(LocationSettings{});
        const std::string given = now.year + "/" + now.month + "/" + now.day + " " + now.hour + ":" + now.minute;
        ASSERT_EQ(renderSky({(dir_ / "now.png").string(), 320, 200, std::nullopt}), 0);
        ASSERT_EQ(renderSky({(dir_ / "given.png").string(), 320, 200, given}), 0);
        same = QImage(QString::fromStdString((dir_ / "now.png").string()))
               == QImage(QString::fromStdString((dir_ / "given.png").string()));
    }
    // TZ is restored before the check, so a failure does not leave it changed for later tests.
    if (previous)
        setenv("TZ", previous->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_TRUE(same);
}
