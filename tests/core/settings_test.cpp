// The settings image: defaults, the special readers and writers, and what
// reaches VORU.INI.
#include "catalogue/Profile.h"
#include "catalogue/Settings.h"
#include "common/MessageSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>

using namespace nocturva;
using nocturva::test::TempDir;

namespace {

const SimulatedTime kNow{"2026", "12", "12", "21", "30"};

struct RecordedMessage {
    std::string text, caption;
    MessageIcon icon;
};

class RecordingSink : public MessageSink {
public:
    void show(const std::string &text, const std::string &caption, MessageIcon icon) override
    {
        messages.push_back({text, caption, icon});
    }
    std::vector<RecordedMessage> messages;
};

// Every key=value line of a file, by section, as CP932 bytes.
std::map<std::string, std::map<std::string, std::string>> parseIni(const std::string &bytes)
{
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::string section;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::size_t eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << line;
        EXPECT_EQ(sections[section].count(line.substr(0, eq)), 0u) << "key written twice: " << line;
        sections[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return sections;
}

Settings loadFrom(const std::filesystem::path &file)
{
    Profile p(file);
    Settings s;
    loadSettings(s, p, kNow);
    return s;
}

TEST(Settings, DefaultsWrittenFromNoFileHoldEveryKey)
{
    TempDir dir;
    Profile profile(dir / "VORU.INI");
    Settings settings;
    loadSettings(settings, profile, kNow);
    EXPECT_EQ(settings.time, kNow);
    ASSERT_TRUE(saveDialogState(settings.dialog, profile));
    ASSERT_TRUE(saveSettings(settings, profile));
    RecordingSink sink;
    ASSERT_TRUE(writeWindowPlacement(profile, defaultWindowPlacement(1920, 1080)));
    ASSERT_TRUE(writeToolBar(profile, readToolBar(profile), sink));
    EXPECT_TRUE(sink.messages.empty());

    auto ini = parseIni(dir.read("VORU.INI"));
    const std::map<std::string, std::string> display = {{"Alt", "290\xDF" "0"}, {"Azm", "30\xDF" "0"}, {"Scale", "7"}};
    EXPECT_EQ(ini["DISPLAY"], display);
    const std::map<std::string, std::string> location = {
        {"Name", "\x8d\xb2\x89\xea"}, {"Long", "E,130\xDF" "18"}, {"Lat", "N,33\xDF" "15"}, {"TimeZone", "+9"}};
    EXPECT_EQ(ini["LOCATION"], location);
    const std::map<std::string, std::string> setting = {
        {"Direction", "1"}, {"Horizon", "1"}, {"Line1", "0"}, {"Line1J2000", "0"}, {"Line2", "0"},
        {"Line3", "0"}, {"Line4", "0"}, {"Line4J2000", "0"}, {"Line5", "0"}, {"GridScale", "0"},
        {"Center", "1"}, {"Seiun", "0"}, {"Seiunname", "0"}, {"Seiunname2", "1"}, {"Seizaline1", "1"},
        {"Seizaname1", "1"}, {"Seizaname2", "0"}, {"Seizaname3", "0"}, {"SeizaOutline", "0"},
        {"SeizaPic", "0"}, {"Starname1", "0"}, {"Starname2", "0"}, {"Starname3", "0"},
        {"Starname4", "1"}, {"KouseiColor", "0"}, {"Wakusei", "1"}, {"Wakuseiname", "1"},
        {"MoonRinkaku", "0"}, {"RealView", "1"}, {"Starbright", "7"}, {"Earthlight", "1"},
        {"Horizonpaint", "1"}, {"HorizonAuto", "1"}, {"CenterMark", "1"}, {"CrossLine", "0"},
        {"CenterRadius", "4.0"}, {"Milkyway", "1"}, {"Kiseki", "0"},
        {"LabelAvoid", "1"}};
    EXPECT_EQ(ini["SETTING"], setting);
    const std::map<std::string, std::string> autoRun = {{"RealTime", "0"}, {"TimeStep", "106"}, {"Wait", "0"}};
    EXPECT_EQ(ini["AUTO"], autoRun);
    const std::map<std::string, std::string> print = {
        {"Option1", "1"}, {"Option2", "1"}, {"Option1Value", "1500"}, {"Option2Value", "500"}, {"PrMode", "0"}};
    EXPECT_EQ(ini["PRINT"], print);
    const std::map<std::string, std::string> dialog = {
        {"Marker", "0"}, {"InfoVisible", "0"}, {"TimeContVisible", "1"}, {"STClockVisible", "0"}, {"DispcontVisible", "0"}};
    EXPECT_EQ(ini["DIALOG"], dialog);
    const std::map<std::string, std::string> window = {{"Left", "192"}, {"Top", "108"}, {"Width", "1536"}, {"Hight", "864"}};
    EXPECT_EQ(ini["WINDOW"], window);
    EXPECT_EQ(ini["ToolBar"]["True"], "85,101,102,103,104,19,5,12,10,11,19,105,126,127,136,128,147,19,108,109,19,1,2,19,99,-1");
    ASSERT_EQ(ini["COLOR"].size(), 20u);
    EXPECT_EQ(ini["COLOR"]["\x90\xd4\x8c\x6f\x81\x45\x90\xd4\x88\xdc\x90\xfc"], "90,90,90");  // 赤経・赤緯線
    EXPECT_EQ(ini["COLOR"]["\x93\x56\x82\xcc\x90\xec"], "17,17,28");                          // 天の川

    // Reading the file back gives the same records.
    EXPECT_EQ(loadFrom(dir / "VORU.INI"), settings);
}

TEST(Settings, ChangedValuesRoundTrip)
{
    TempDir dir;
    Settings s = loadFrom(dir / "VORU.INI");
    s.display = {"12", "34", "-5", "6", "0"};
    s.location = {"ニューヨーク", false, "73", "58", false, "40", "47", "-5"};
    s.view.line3 = 1;
    s.view.realView = 0;
    s.view.centerMark = 0;
    s.view.labelAvoid = 0;
    s.view.starBright = "5.5";
    s.view.centerRadius = "2.5";
    s.autoRun = {1, 118, "250"};
    s.print = {0, 1, "1000", "700", 1};
    s.color.entry(60) = {1, 2, 3};
    s.color.entry(78) = {4, 5, 6};
    s.color.entry(79) = {7, 8, 9};
    Profile p(dir / "VORU.INI");
    ASSERT_TRUE(saveSettings(s, p));
    const Settings back = loadFrom(dir / "VORU.INI");
    EXPECT_EQ(back.display, s.display);
    EXPECT_EQ(back.location, s.location);
    EXPECT_EQ(back.view, s.view);
    EXPECT_EQ(back.autoRun, s.autoRun);
    EXPECT_FALSE(back.autoRun.stepMode());
    EXPECT_EQ(back.print, s.print);
    EXPECT_EQ(back.color, s.color);
}

TEST(Settings, HandEditedValues)
{
    struct Case {
        const char *line;  // CP932 bytes under its section
        const char *section;
        void (*check)(const Settings &);
    };
    const Case cases[] = {
        {"Long=W,75\xDF" "30", "LOCATION", [](const Settings &s) {
             EXPECT_FALSE(s.location.east);
             EXPECT_EQ(s.location.longitudeDegrees, "75");
             EXPECT_EQ(s.location.longitudeMinutes, "30");
         }},
        {"Long=e,75\xDF" "30", "LOCATION", [](const Settings &s) { EXPECT_FALSE(s.location.east); }},
        {"Long=E,8.5", "LOCATION", [](const Settings &s) {
             EXPECT_TRUE(s.location.east);
             EXPECT_EQ(s.location.longitudeDegrees, "8");
             EXPECT_EQ(s.location.longitudeMinutes, "5");
         }},
        {"Long=E", "LOCATION", [](const Settings &s) {  // missing pieces read as 0
             EXPECT_TRUE(s.location.east);
             EXPECT_EQ(s.location.longitudeDegrees, "0");
             EXPECT_EQ(s.location.longitudeMinutes, "0");
         }},
        {"Lat=S,33\xDF" "52", "LOCATION", [](const Settings &s) {
             EXPECT_FALSE(s.location.north);
             EXPECT_EQ(s.location.latitudeDegrees, "33");
             EXPECT_EQ(s.location.latitudeMinutes, "52");
         }},
        {"Lat=s,33\xDF" "52", "LOCATION", [](const Settings &s) { EXPECT_TRUE(s.location.north); }},
        {"Alt=123\xDF" "45", "DISPLAY", [](const Settings &s) {
             EXPECT_EQ(s.display.azimuthDegrees, "123");
             EXPECT_EQ(s.display.azimuthMinutes, "45");
         }},
        {"Alt=120", "DISPLAY", [](const Settings &s) {
             EXPECT_EQ(s.display.azimuthDegrees, "120");
             EXPECT_EQ(s.display.azimuthMinutes, "0");
         }},
        {"Azm=abc\xDF" "x", "DISPLAY", [](const Settings &s) {
             EXPECT_EQ(s.display.altitudeDegrees, "0");
             EXPECT_EQ(s.display.altitudeMinutes, "0");
         }},
        {"Scale=12", "DISPLAY", [](const Settings &s) { EXPECT_EQ(s.display.scale, "9"); }},
        {"Scale=-3", "DISPLAY", [](const Settings &s) { EXPECT_EQ(s.display.scale, "0"); }},
        {"Scale=zoom", "DISPLAY", [](const Settings &s) { EXPECT_EQ(s.display.fieldOfViewLevel(), 0); }},
        {"Realview=0", "SETTING", [](const Settings &s) { EXPECT_EQ(s.view.realView, 0); }},
        {"Center=0\r\nCenterMark=1", "SETTING", [](const Settings &s) { EXPECT_EQ(s.view.centerMark, 1); }},
        {"Center=0", "SETTING", [](const Settings &s) { EXPECT_EQ(s.view.centerMark, 0); }},
        {"RealTime=3", "AUTO", [](const Settings &s) { EXPECT_FALSE(s.autoRun.stepMode()); }},
        {"\x93\x56\x82\xcc\x90\xec=300,20,x", "COLOR", [](const Settings &s) {  // 天の川
             EXPECT_EQ(s.color.entry(77), (Rgb{44, 20, 0}));
         }},
        {"\x93\x56\x82\xcc\x90\xec=5", "COLOR", [](const Settings &s) {
             EXPECT_EQ(s.color.entry(77), (Rgb{5, 0, 0}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        dir.write("VORU.INI", std::string("[") + c.section + "]\r\n" + c.line + "\r\n");
        c.check(loadFrom(dir / "VORU.INI"));
    }
}

TEST(Settings, AHandEditedFileKeepsEverythingButChangedValues)
{
    TempDir dir;
    const std::string original =
        "; Nocturva\r\n"
        "[display]\r\n"
        "alt=123\xDF" "45\r\n"
        "AZM=30\xDF" "0\r\n"
        "Scale=7\r\n"
        "[Plugins]\r\n"
        "Path=/opt/x\r\n";
    dir.write("VORU.INI", original);
    Profile p(dir / "VORU.INI");
    Settings s;
    loadSettings(s, p, kNow);
    s.display.scale = "3";
    ASSERT_TRUE(saveSettings(s, p));
    const std::string after = dir.read("VORU.INI");
    // The original lines stand as they were, but for the one changed value;
    // the new sections follow.
    std::string expected = original;
    expected.replace(expected.find("Scale=7"), 7, "Scale=3");
    EXPECT_EQ(after.substr(0, expected.size()), expected);
    EXPECT_NE(after.find("[SETTING]\r\n"), std::string::npos);
}

TEST(Settings, ToolBarList)
{
    struct {
        const char *text;
        std::vector<int> commands;
    } cases[] = {
        {kDefaultToolBarList, {85, 101, 102, 103, 104, 19, 5, 12, 10, 11, 19, 105, 126, 127, 136, 128, 147, 19,
                               108, 109, 19, 1, 2, 19, 99}},
        {"1,2,-1", {1, 2}},
        {"-1,5,6", {}},
        {"5,,6", {5, 6}},  // no -1: the list ends at its last piece
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseToolBarList(c.text), c.commands) << c.text;
    EXPECT_EQ(parseToolBarList(kDefaultToolBarList).size(), 25u);
    EXPECT_EQ(formatToolBarList({1, 2}), "1,2,-1");
}

TEST(Settings, AnOverlongToolBarListIsNotSaved)
{
    TempDir dir;
    Profile p(dir / "VORU.INI");
    RecordingSink sink;
    ASSERT_TRUE(writeToolBar(p, {1, 2}, sink));
    // 63 entries of "147," and "-1" make 254 bytes: still fits.
    std::vector<int> fits(63, 147);
    ASSERT_EQ(formatToolBarList(fits).size(), 254u);
    EXPECT_TRUE(writeToolBar(p, fits, sink));
    EXPECT_TRUE(sink.messages.empty());
    std::vector<int> tooLong(64, 147);  // 258 bytes
    EXPECT_FALSE(writeToolBar(p, tooLong, sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "ツールバーの状態を保存できません");
    EXPECT_EQ(sink.messages[0].caption, "プログラムエラー");
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(readToolBar(p), fits);
}

TEST(Settings, WindowPlacementAndToolWindowPositions)
{
    const WindowSettings w = defaultWindowPlacement(1366, 768);
    EXPECT_EQ(w, (WindowSettings{137, 77, 1092, 614}));
    TempDir dir;
    Profile p(dir / "VORU.INI");
    EXPECT_EQ(readWindowPlacement(p, w), w);
    ASSERT_TRUE(writeWindowPlacement(p, {1, 2, 3, 4}));
    EXPECT_EQ(readWindowPlacement(p, w), (WindowSettings{1, 2, 3, 4}));

    EXPECT_EQ(readWindowPosition(p, "TIMECONT", {10, 20}), (WindowPosition{10, 20}));
    ASSERT_TRUE(writeWindowPosition(p, "TIMECONT", {-5, 700}));
    EXPECT_EQ(readWindowPosition(p, "timecont", {10, 20}), (WindowPosition{-5, 700}));
    // Tool windows sharing a section with settings do not disturb them.
    ASSERT_TRUE(writeWindowPosition(p, "DISPLAY", {3, 4}));
    Settings s;
    loadSettings(s, p, kNow);
    EXPECT_EQ(s.display, DisplaySettings{});
}

}  // namespace
