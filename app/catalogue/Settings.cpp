/*
 * Maps each section of the settings file to its group in Settings and back, through one shared
 * Profile whose current section each helper sets before touching keys. Every reader passes the
 * field's present value as the default, so a missing key leaves the struct's default in place.
 * Angles, coordinates, colours and the tool bar list are turned into and out of the comma and
 * degree-mark text forms the file holds. Batch saves run between beginUpdate and commit so the
 * file is replaced once; writeToolBar writes its single key directly.
 */
#include "catalogue/Settings.h"

#include "catalogue/Profile.h"
#include "common/DecimalText.h"
#include "common/MessageSink.h"

#include <algorithm>
#include <string_view>

namespace nocturva {
namespace {

// The half-width semi-voiced mark that the file uses as the degree sign
// (the single CP932 byte 0xDF).
constexpr std::string_view kDegreeMark = "\xEF\xBE\x9F";  // U+FF9F

constexpr int kMaxFieldOfViewLevel = 9;
constexpr std::size_t kMaxToolBarTextBytes = 255;

// Splits at any of the delimiter characters, and at the degree mark when
// asked, leaving out empty pieces.
std::vector<std::string> splitPieces(std::string_view text, std::string_view delimiters, bool atDegreeMark = false)
{
    // Example: "10,,20" split at "," gives {"10","20"}, because endPiece drops the empty piece
    // between the two commas.
    std::vector<std::string> pieces;
    std::string current;
    auto endPiece = [&] {
        if (!current.empty())
            pieces.push_back(std::move(current));
        current.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The degree mark spans several bytes, so it is matched before the single-byte delimiter
        // test; otherwise its bytes would be copied into the current piece.
        if (atDegreeMark && text.substr(i, kDegreeMark.size()) == kDegreeMark) {
            endPiece();
            // Together with the loop's ++i this steps over the whole mark.
            i += kDegreeMark.size() - 1;
        } else if (delimiters.find(text[i]) != std::string_view::npos) {
            endPiece();
        } else {
            current.push_back(text[i]);
        }
    }
    endPiece();
    return pieces;
}

// Used where a value may carry fewer pieces than expected, so each field still gets a number.
std::string pieceAsInt(const std::vector<std::string> &pieces, std::size_t index)
{
    // A missing piece reads as 0.
    return intText(index < pieces.size() ? decimalInt(pieces[index]) : 0);
}

std::string angleText(const std::string &degrees, const std::string &minutes)
{
    // Each part is normalised through decimalInt and intText, so the text written is always two
    // plain integers around the mark.
    return intText(decimalInt(degrees)) + std::string(kDegreeMark) + intText(decimalInt(minutes));
}

// "%dﾟ%d": degrees and minutes.
void readAngle(Profile &profile, const char *key, std::string &degrees, std::string &minutes)
{
    // The default is built from the current strings, so an absent key yields the same normalised
    // degrees and minutes as the struct held.
    const std::string value = profile.readText(key, angleText(degrees, minutes));
    const std::size_t mark = value.find(kDegreeMark);
    degrees = intText(decimalInt(value.substr(0, mark)));
    // With no degree mark the whole value is read as degrees and minutes become "0".
    minutes = mark == std::string::npos ? "0" : intText(decimalInt(value.substr(mark + kDegreeMark.size())));
}

std::string coordinateText(char hemisphere, const std::string &degrees, const std::string &minutes)
{
    return std::string(1, hemisphere) + "," + angleText(degrees, minutes);
}

// "%c,%dﾟ%d": a hemisphere letter, degrees and minutes. Only an upper-case
// `positive` letter sets the flag.
void readCoordinate(Profile &profile, const char *key, char positive, char negative, bool &flag,
                    std::string &degrees, std::string &minutes)
{
    // The default coordinate is rebuilt from the flag and current strings, so an absent key keeps
    // them.
    const std::string value =
        profile.readText(key, coordinateText(flag ? positive : negative, degrees, minutes));
    const std::size_t comma = value.find(',');
    const std::string first = value.substr(0, comma);
    // The flag comes only from the first byte before the comma; any other letter, lower case or a
    // missing letter clears it.
    flag = !first.empty() && first.front() == positive;
    const std::vector<std::string> pieces =
        comma == std::string::npos ? std::vector<std::string>{} : splitPieces(std::string_view(value).substr(comma + 1), ",.", true);
    degrees = pieceAsInt(pieces, 0);
    minutes = pieceAsInt(pieces, 1);
}

std::string colorText(const Rgb &c)
{
    // Example: {90, 90, 50} becomes "90,90,50", the form readColors splits back apart.
    return intText(c.red) + "," + intText(c.green) + "," + intText(c.blue);
}

struct FlagKey {
    const char *key;
    // A pointer to member lets readView and writeView walk one table, so the key for each field is
    // named in one place for both directions.
    int ViewSettings::*field;
};

// The integer keys of [SETTING] in the order the file lists them. Center and
// CenterMark are one flag and handled apart.
constexpr FlagKey kViewFlags[] = {
    {"Direction", &ViewSettings::direction},
    {"Horizon", &ViewSettings::horizon},
    {"Line1", &ViewSettings::line1},
    {"Line1J2000", &ViewSettings::line1J2000},
    {"Line2", &ViewSettings::line2},
    {"Line3", &ViewSettings::line3},
    {"Line4", &ViewSettings::line4},
    {"Line4J2000", &ViewSettings::line4J2000},
    {"Line5", &ViewSettings::line5},
    {"GridScale", &ViewSettings::gridScale},
    {"Seiun", &ViewSettings::seiun},
    {"Seiunname", &ViewSettings::seiunName},
    {"Seiunname2", &ViewSettings::seiunName2},
    {"Seizaline1", &ViewSettings::seizaLine1},
    {"Seizaname1", &ViewSettings::seizaName1},
    {"Seizaname2", &ViewSettings::seizaName2},
    {"Seizaname3", &ViewSettings::seizaName3},
    {"SeizaOutline", &ViewSettings::seizaOutline},
    {"SeizaPic", &ViewSettings::seizaPic},
    {"Starname1", &ViewSettings::starName1},
    {"Starname2", &ViewSettings::starName2},
    {"Starname3", &ViewSettings::starName3},
    {"Starname4", &ViewSettings::starName4},
    {"KouseiColor", &ViewSettings::kouseiColor},
    {"Wakusei", &ViewSettings::wakusei},
    {"Wakuseiname", &ViewSettings::wakuseiName},
    {"MoonRinkaku", &ViewSettings::moonRinkaku},
    {"RealView", &ViewSettings::realView},
    {"Earthlight", &ViewSettings::earthLight},
    {"Horizonpaint", &ViewSettings::horizonPaint},
    {"HorizonAuto", &ViewSettings::horizonAuto},
    {"CrossLine", &ViewSettings::crossLine},
    {"Milkyway", &ViewSettings::milkyWay},
    {"Kiseki", &ViewSettings::kiseki},
    {"LabelAvoid", &ViewSettings::labelAvoid},
};

struct ColorKey {
    const char *key;
    Rgb color;
};

// Palette entries 60..79. The last two (constellation boundaries and
// pictures) are kept under the names their switches carry.
const ColorKey kColorKeys[ColorSettings::kCount] = {
    {"赤経・赤緯線", {90, 90, 90}},
    {"高度・方位線", {50, 90, 90}},
    {"黄経・黄緯線", {90, 90, 50}},
    {"天の赤道", {100, 0, 0}},
    {"天の黄道", {64, 64, 0}},
    {"惑星名称", {255, 255, 255}},
    {"星雲・星団", {164, 200, 240}},
    {"方位指標", {255, 200, 0}},
    {"星座名", {255, 255, 255}},
    {"恒星を結ぶ線", {50, 100, 150}},
    {"恒星名(ﾊﾞｲｴﾙ名)", {0, 128, 255}},
    {"観測日時", {0, 255, 255}},
    {"地平線塗潰", {30, 30, 30}},
    {"地平線", {255, 200, 0}},
    {"マーカー", {255, 128, 0}},
    {"恒星名(固有名)", {255, 255, 128}},
    {"センターマーク", {255, 0, 0}},
    {"天の川", {17, 17, 28}},
    {"星座の境界線", {110, 110, 60}},
    {"星座絵", {0, 70, 200}},
};

void readDisplay(DisplaySettings &d, Profile &p)
{
    p.setSection("DISPLAY");
    readAngle(p, "Alt", d.azimuthDegrees, d.azimuthMinutes);
    readAngle(p, "Azm", d.altitudeDegrees, d.altitudeMinutes);
    d.scale = p.readText("Scale", d.scale);
    // No level outside the ten fields of view may reach the projection.
    d.scale = intText(d.fieldOfViewLevel());
}

void readLocation(LocationSettings &l, Profile &p)
{
    p.setSection("LOCATION");
    l.name = p.readText("Name", l.name);
    readCoordinate(p, "Long", 'E', 'W', l.east, l.longitudeDegrees, l.longitudeMinutes);
    // The south flag is derived here because readCoordinate sets its flag only for the first
    // letter given, which for latitude is 'S'.
    bool south = !l.north;
    readCoordinate(p, "Lat", 'S', 'N', south, l.latitudeDegrees, l.latitudeMinutes);
    l.north = !south;
    l.timeZone = p.readText("TimeZone", l.timeZone);
}

void readView(ViewSettings &v, Profile &p)
{
    p.setSection("SETTING");
    for (const FlagKey &f : kViewFlags)
        v.*f.field = p.readInt(f.key, v.*f.field);
    // Center is read first and CenterMark second, so when both keys are present CenterMark
    // decides.
    v.centerMark = p.readInt("Center", v.centerMark);
    v.centerMark = p.readInt("CenterMark", v.centerMark);
    v.starBright = p.readText("Starbright", v.starBright);
    v.centerRadius = p.readText("CenterRadius", v.centerRadius);
}

void readAuto(AutoSettings &a, Profile &p)
{
    p.setSection("AUTO");
    a.realTime = p.readInt("RealTime", a.realTime);
    a.timeStep = p.readInt("TimeStep", a.timeStep);
    a.wait = p.readText("Wait", a.wait);
}

void readPrint(PrintSettings &pr, Profile &p)
{
    p.setSection("PRINT");
    pr.option1 = p.readInt("Option1", pr.option1);
    pr.option2 = p.readInt("Option2", pr.option2);
    pr.option1Value = p.readText("Option1Value", pr.option1Value);
    pr.option2Value = p.readText("Option2Value", pr.option2Value);
    pr.prMode = p.readInt("PrMode", pr.prMode);
}

void readDialog(DialogSettings &d, Profile &p)
{
    p.setSection("DIALOG");
    d.marker = p.readInt("Marker", d.marker);
    d.infoVisible = p.readInt("InfoVisible", d.infoVisible);
    d.timeContVisible = p.readInt("TimeContVisible", d.timeContVisible);
    d.stClockVisible = p.readInt("STClockVisible", d.stClockVisible);
    d.dispcontVisible = p.readInt("DispcontVisible", d.dispcontVisible);
}

void readColors(ColorSettings &c, Profile &p)
{
    p.setSection("COLOR");
    for (int i = 0; i < ColorSettings::kCount; ++i) {
        // Index i corresponds to palette entry 60 + i, the same ordering used by defaults() and
        // keyOf.
        Rgb &rgb = c.colors[static_cast<std::size_t>(i)];
        const std::string value = p.readText(kColorKeys[i].key, colorText(rgb));
        const std::vector<std::string> pieces = splitPieces(value, ",");
        // Each component keeps its low eight bits; a missing one reads as 0.
        auto component = [&](std::size_t n) {
            // Example: "300,20" gives red 44 (300 & 0xFF), green 20 and blue 0 for the missing
            // third piece; -1 gives 255.
            return static_cast<std::uint8_t>(n < pieces.size() ? decimalInt(pieces[n]) & 0xFF : 0);
        };
        rgb = Rgb{component(0), component(1), component(2)};
    }
}

void writeDisplay(const DisplaySettings &d, Profile &p)
{
    p.setSection("DISPLAY");
    p.writeText("Alt", angleText(d.azimuthDegrees, d.azimuthMinutes));
    p.writeText("Azm", angleText(d.altitudeDegrees, d.altitudeMinutes));
    p.writeText("Scale", d.scale);
}

void writeLocation(const LocationSettings &l, Profile &p)
{
    p.setSection("LOCATION");
    p.writeText("Name", l.name);
    p.writeText("Long", coordinateText(l.east ? 'E' : 'W', l.longitudeDegrees, l.longitudeMinutes));
    p.writeText("Lat", coordinateText(l.north ? 'N' : 'S', l.latitudeDegrees, l.latitudeMinutes));
    p.writeText("TimeZone", l.timeZone);
}

void writeView(const ViewSettings &v, Profile &p)
{
    p.setSection("SETTING");
    for (const FlagKey &f : kViewFlags)
        p.writeInt(f.key, v.*f.field);
    p.writeInt("Center", v.centerMark);
    // Both keys get the same value so that either one read back agrees.
    p.writeInt("CenterMark", v.centerMark);
    p.writeText("Starbright", v.starBright);
    p.writeText("CenterRadius", v.centerRadius);
}

void writeAuto(const AutoSettings &a, Profile &p)
{
    p.setSection("AUTO");
    p.writeInt("RealTime", a.realTime);
    p.writeInt("TimeStep", a.timeStep);
    p.writeText("Wait", a.wait);
}

void writePrint(const PrintSettings &pr, Profile &p)
{
    p.setSection("PRINT");
    p.writeInt("Option1", pr.option1);
    p.writeInt("Option2", pr.option2);
    p.writeText("Option1Value", pr.option1Value);
    p.writeText("Option2Value", pr.option2Value);
    p.writeInt("PrMode", pr.prMode);
}

void writeColors(const ColorSettings &c, Profile &p)
{
    p.setSection("COLOR");
    for (int i = 0; i < ColorSettings::kCount; ++i)
        p.writeText(kColorKeys[i].key, colorText(c.colors[static_cast<std::size_t>(i)]));
}

}  // namespace

int DisplaySettings::fieldOfViewLevel() const
{
    // The clamp makes any stored text safe to use as a level; readDisplay writes the result back
    // into scale.
    return std::clamp(decimalInt(scale), 0, kMaxFieldOfViewLevel);
}

std::array<Rgb, ColorSettings::kCount> ColorSettings::defaults()
{
    std::array<Rgb, kCount> colors;
    for (int i = 0; i < kCount; ++i)
        colors[static_cast<std::size_t>(i)] = kColorKeys[i].color;
    return colors;
}

const char *ColorSettings::keyOf(int paletteIndex)
{
    const int i = paletteIndex - kFirstEntry;
    // Entries outside 60..79 give nullptr rather than reading past the table.
    return (i >= 0 && i < kCount) ? kColorKeys[i].key : nullptr;
}

WindowSettings defaultWindowPlacement(int desktopWidth, int desktopHeight)
{
    WindowSettings w;
    // Example: a 1920 by 1080 desktop gives width 1536, height 864, left 192 and top 108.
    w.width = static_cast<int>(desktopWidth * 0.8);
    w.height = static_cast<int>(desktopHeight * 0.8);
    w.left = (desktopWidth - w.width) / 2;
    w.top = (desktopHeight - w.height) / 2;
    return w;
}


std::vector<int> parseToolBarList(const std::string &text)
{
    std::vector<int> commands;
    for (const std::string &piece : splitPieces(text, ",")) {
        const int id = decimalInt(piece);
        // A -1 ends the list, and everything after it is ignored: "3,0,5,-1,7" gives {3,0,5}.
        if (id == -1)
            break;
        commands.push_back(id);
    }
    return commands;
}

std::string formatToolBarList(const std::vector<int> &commands)
{
    std::string text;
    for (int id : commands)
        text += intText(id) + ",";
    // The trailing -1 always closes the text, so an empty list is written as "-1" and reads back
    // as empty.
    return text + "-1";
}

void loadSettings(Settings &settings, Profile &profile, const SimulatedTime &now)
{
    // Resetting first means a field whose key is absent gets its built-in default, not a value
    // left from an earlier load.
    settings = Settings{};
    settings.time = now;
    readDisplay(settings.display, profile);
    readLocation(settings.location, profile);
    readView(settings.view, profile);
    readAuto(settings.autoRun, profile);
    readPrint(settings.print, profile);
    readDialog(settings.dialog, profile);
    // Each reader sets its own section first, so this order does not affect the result; the
    // profile is left on COLOR afterwards.
    readColors(settings.color, profile);
}

bool saveDialogState(const DialogSettings &d, Profile &p)
{
    // Batching the five keys means one replacement of the file, and commit does not write at all
    // when no value changed and the file exists.
    p.beginUpdate();
    p.setSection("DIALOG");
    p.writeInt("Marker", d.marker);
    p.writeInt("InfoVisible", d.infoVisible);
    p.writeInt("TimeContVisible", d.timeContVisible);
    p.writeInt("STClockVisible", d.stClockVisible);
    p.writeInt("DispcontVisible", d.dispcontVisible);
    return p.commit();
}

bool saveSettings(const Settings &settings, Profile &profile)
{
    profile.beginUpdate();
    writeColors(settings.color, profile);
    writeDisplay(settings.display, profile);
    writeLocation(settings.location, profile);
    writeView(settings.view, profile);
    writeAuto(settings.autoRun, profile);
    writePrint(settings.print, profile);
    return profile.commit();
}

WindowSettings readWindowPlacement(Profile &p, const WindowSettings &defaults)
{
    p.setSection("WINDOW");
    WindowSettings w;
    // Each field falls back to the caller's defaults independently, so a file holding only some
    // keys mixes stored and default values.
    w.left = p.readInt("Left", defaults.left);
    w.top = p.readInt("Top", defaults.top);
    w.width = p.readInt("Width", defaults.width);
    // The key is spelled as the file spells it, and writeWindowPlacement uses the same spelling.
    w.height = p.readInt("Hight", defaults.height);
    return w;
}

bool writeWindowPlacement(Profile &p, const WindowSettings &w)
{
    p.beginUpdate();
    p.setSection("WINDOW");
    p.writeInt("Left", w.left);
    p.writeInt("Top", w.top);
    p.writeInt("Width", w.width);
    p.writeInt("Hight", w.height);
    return p.commit();
}

std::vector<int> readToolBar(Profile &p)
{
    p.setSection("ToolBar");
    return parseToolBarList(p.readText("True", kDefaultToolBarList));
}

bool writeToolBar(Profile &p, const std::vector<int> &commands, MessageSink &messages)
{
    const std::string text = formatToolBarList(commands);
    // The length is checked before anything is written, so an over-long list leaves the stored one
    // untouched.
    if (text.size() > kMaxToolBarTextBytes) {
        messages.show("ツールバーの状態を保存できません", "プログラムエラー", MessageIcon::Exclamation);
        return false;
    }
    p.setSection("ToolBar");
    // This write is not inside beginUpdate and commit, so it replaces the file at once and returns
    // Profile's own failure result.
    return p.writeText("True", text);
}

WindowPosition readWindowPosition(Profile &p, const char *section, WindowPosition current)
{
    p.setSection(section);
    WindowPosition pos;
    // The caller's current position serves as the default, so a window with no stored keys stays
    // where it is.
    pos.top = p.readInt("WindowTop", current.top);
    pos.left = p.readInt("WindowLeft", current.left);
    return pos;
}

bool writeWindowPosition(Profile &p, const char *section, WindowPosition position)
{
    // Both coordinates reach the file in one replacement, so a failed write cannot leave one
    // changed and the other not.
    p.beginUpdate();
    p.setSection(section);
    p.writeInt("WindowTop", position.top);
    p.writeInt("WindowLeft", position.left);
    return p.commit();
}

}  // namespace nocturva
