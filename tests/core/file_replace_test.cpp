// Replacing a user's file when the disk fails: the previous file stays byte
// for byte, no temporary file is left, and the reason is the system's.
#include "catalogue/Profile.h"
#include "common/FileReplace.h"
#include "DiskFull.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;
using namespace nocturva;
using nocturva::test::TempDir;

namespace {

const std::string kPrevious = "[DISPLAY]\r\nScale=3\r\n[SETTING]\r\nStarbright=6.5\r\n";

class FaultGuard {
public:
    explicit FaultGuard(FileFaultInjector injector) { setFileFaultInjector(std::move(injector)); }
    ~FaultGuard() { setFileFaultInjector(nullptr); }
};

TEST(FileReplace, AFailureAtAnyStepKeepsThePreviousFileAndSaysWhy)
{
    for (const FileStep failing : {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        TempDir dir;
        dir.write("VORU.INI", kPrevious);
        FaultGuard guard([failing](FileStep step, const fs::path &) { return step == failing ? ENOSPC : 0; });
        std::string why;
        EXPECT_FALSE(replaceFileContents(dir / "VORU.INI", "[DISPLAY]\r\nScale=5\r\n", &why));
        EXPECT_EQ(why, std::strerror(ENOSPC));
        EXPECT_EQ(dir.read("VORU.INI"), kPrevious);
        EXPECT_FALSE(fs::exists(dir / "VORU.INI.tmp"));
    }
    TempDir dir;
    std::string why = "untouched";
    EXPECT_TRUE(replaceFileContents(dir / "NEW.INI", "x", &why));
    EXPECT_EQ(dir.read("NEW.INI"), "x");
    EXPECT_EQ(why, "untouched");
}

TEST(FileReplace, ProfileReportsEveryFailedWriteWithItsReason)
{
    TempDir dir;
    dir.write("VORU.INI", kPrevious);
    std::vector<std::pair<fs::path, std::string>> reported;
    Profile::setWriteFailureHandler(
        [&reported](const fs::path &file, const std::string &why) { reported.emplace_back(file, why); });
    {
        FaultGuard guard([](FileStep step, const fs::path &) { return step == FileStep::Sync ? EIO : 0; });
        Profile p(dir / "VORU.INI");
        p.setSection("DISPLAY");
        EXPECT_FALSE(p.writeInt("Scale", 5));
        EXPECT_EQ(p.lastWriteError(), std::strerror(EIO));
        p.beginUpdate();
        p.writeInt("Scale", 6);
        EXPECT_FALSE(p.commit());
        EXPECT_EQ(dir.read("VORU.INI"), kPrevious);
    }
    Profile p(dir / "VORU.INI");
    p.setSection("DISPLAY");
    EXPECT_TRUE(p.writeInt("Scale", 5));
    EXPECT_TRUE(p.lastWriteError().empty());
    Profile::setWriteFailureHandler(nullptr);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].first, dir / "VORU.INI");
    EXPECT_EQ(reported[1].second, std::strerror(EIO));
}

TEST(FileReplace, OnAFullDiskThePreviousSettingsStayByteIdentical)
{
    test::DiskFull disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no 64 KiB file system could be mounted here (needs root)";
    const fs::path ini = disk.path() / "VORU.INI";
    {
        Profile p(ini);
        p.setSection("DISPLAY");
        ASSERT_TRUE(p.writeInt("Scale", 3));
    }
    std::ifstream in(ini, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    disk.fill();

    Profile p(ini);
    p.setSection("LOCATION");
    EXPECT_FALSE(p.writeText("Name", std::string(200, 'x')));
    EXPECT_EQ(p.lastWriteError(), std::strerror(ENOSPC));
    std::ifstream after(ini, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
    EXPECT_FALSE(fs::exists(disk.path() / "VORU.INI.tmp"));
}

}  // namespace
