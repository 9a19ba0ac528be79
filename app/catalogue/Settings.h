// Settings: the in-memory image of VORU.INI, one group per section.
//
// Numbers that windows share are kept as the decimal text the file holds
// (view direction in degrees and whole minutes, site coordinates, limiting
// magnitude, timer period), so text that does not parse reads as 0 and an
// angle has a resolution of one arc-minute. Flags are 1 and 0.
#pragma once

#include "common/Commands.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nocturva {

class MessageSink;
class Profile;

// [DISPLAY]: view direction and zoom. The file's key Alt holds the azimuth
// and Azm the altitude.
struct DisplaySettings {
    std::string azimuthDegrees = "290";
    std::string azimuthMinutes = "0";
    std::string altitudeDegrees = "30";
    std::string altitudeMinutes = "0";
    std::string scale = "7";  // field-of-view level 0..9

    // The level as a number, held to 0..9.
    int fieldOfViewLevel() const;

    bool operator==(const DisplaySettings &) const = default;
};

// [LOCATION]: the current observing site.
struct LocationSettings {
    std::string name = "佐賀";
    bool east = true;   // longitude east, else west
    std::string longitudeDegrees = "130";
    std::string longitudeMinutes = "18";
    bool north = true;  // latitude north, else south
    std::string latitudeDegrees = "33";
    std::string latitudeMinutes = "15";
    std::string timeZone = "+9";

    bool operator==(const LocationSettings &) const = default;
};

// [SETTING]: what the sky view draws. Flags unless noted.
struct ViewSettings {
    int direction = 1;       // direction labels on the horizon
    int horizon = 1;         // horizon line
    int line1 = 0;           // RA/Dec grid of date
    int line1J2000 = 0;      // RA/Dec grid of J2000
    int line2 = 0;           // ecliptic grid
    int line3 = 0;           // altitude/azimuth grid
    int line4 = 0;           // equator of date
    int line4J2000 = 0;      // equator of J2000
    int line5 = 0;           // ecliptic
    int gridScale = 0;       // scale marks on the grids
    int centerMark = 1;      // centre mark (keys Center and CenterMark)
    int seiun = 0;           // nebulae and clusters
    int seiunName = 0;       // their NGC/IC labels
    int seiunName2 = 1;      // their Messier/common-name labels
    int seizaLine1 = 1;      // constellation lines
    int seizaName1 = 1;      // constellation names in Japanese
    int seizaName2 = 0;      // abbreviations
    int seizaName3 = 0;      // Latin names
    int seizaOutline = 0;    // boundaries
    int seizaPic = 0;        // pictures
    int starName1 = 0;       // Bayer letters
    int starName2 = 0;       // Flamsteed numbers
    int starName3 = 0;       // constellation abbreviation after them
    int starName4 = 1;       // proper names
    int kouseiColor = 0;     // star labels coloured by constellation
    int wakusei = 1;         // Sun, Moon, planets and comets
    int wakuseiName = 1;     // their names
    int moonRinkaku = 0;     // outline of the Moon
    int realView = 1;        // realistic star rendering
    std::string starBright = "7";  // limiting magnitude
    int earthLight = 1;      // daylight and ground light
    int horizonPaint = 1;    // fill below the horizon
    int horizonAuto = 1;     // switch the fill automatically
    int crossLine = 0;       // cross in the centre mark
    std::string centerRadius = "4.0";  // centre mark radius, degrees
    int milkyWay = 1;        // Milky Way
    int kiseki = 0;          // bulb-shutter trails
    int labelAvoid = 1;      // labels never lie on labels or cross the edge

    bool operator==(const ViewSettings &) const = default;
};

// [AUTO]: continuous running.
struct AutoSettings {
    int realTime = 0;        // 1: each tick takes the system clock
    int timeStep = cmd::StepForward5Minutes;  // command of the step applied at each tick
    std::string wait = "0";  // milliseconds between ticks

    bool stepMode() const { return realTime == 0; }

    bool operator==(const AutoSettings &) const = default;
};

// [PRINT]: print options.
struct PrintSettings {
    int option1 = 1;
    int option2 = 1;
    std::string option1Value = "1500";
    std::string option2Value = "500";
    int prMode = 0;  // print preview mode

    bool operator==(const PrintSettings &) const = default;
};

// [DIALOG]: tool windows shown at start-up, and the pick marker.
struct DialogSettings {
    int marker = 0;
    int infoVisible = 0;
    int timeContVisible = 1;
    int stClockVisible = 0;
    int dispcontVisible = 0;

    bool operator==(const DialogSettings &) const = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb &) const = default;
};

// [COLOR]: the user colours, palette entries 60 to 79.
struct ColorSettings {
    static constexpr int kFirstEntry = 60;
    static constexpr int kCount = 20;
    std::array<Rgb, kCount> colors = defaults();

    Rgb &entry(int paletteIndex) { return colors.at(paletteIndex - kFirstEntry); }
    const Rgb &entry(int paletteIndex) const { return colors.at(paletteIndex - kFirstEntry); }

    static std::array<Rgb, kCount> defaults();
    // The key of a palette entry in the file ("赤経・赤緯線" for 60).
    static const char *keyOf(int paletteIndex);

    bool operator==(const ColorSettings &) const = default;
};

// [WINDOW]: the frame's placement (the file spells the height "Hight").
struct WindowSettings {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowSettings &) const = default;
};

// 80 % of the desktop, centred.
WindowSettings defaultWindowPlacement(int desktopWidth, int desktopHeight);

// The simulated local date and time. Not stored in the file: every run
// starts from the system clock.
struct SimulatedTime {
    std::string year;
    std::string month;
    std::string day;
    std::string hour;
    std::string minute;

    bool operator==(const SimulatedTime &) const = default;
};

struct Settings {
    DisplaySettings display;
    LocationSettings location;
    ViewSettings view;
    AutoSettings autoRun;
    PrintSettings print;
    DialogSettings dialog;
    ColorSettings color;
    SimulatedTime time;

    bool operator==(const Settings &) const = default;
};

// The tool bar list of command identifiers (kToolBarSeparator is a
// separator); its default is kDefaultToolBarList.
std::vector<int> parseToolBarList(const std::string &text);
std::string formatToolBarList(const std::vector<int> &commands);

// Sets every field to its default (the simulated time to `now`) and reads
// DISPLAY, LOCATION, SETTING, AUTO, PRINT, DIALOG and COLOR, in that order.
void loadSettings(Settings &settings, Profile &profile, const SimulatedTime &now);

// Writes DIALOG. Returns false when the file could not be written.
bool saveDialogState(const DialogSettings &dialog, Profile &profile);

// Writes COLOR, DISPLAY, LOCATION, SETTING, AUTO and PRINT in one
// replacement of the file. Returns false when it could not be written.
bool saveSettings(const Settings &settings, Profile &profile);

// [WINDOW] with the given defaults, and its writing.
WindowSettings readWindowPlacement(Profile &profile, const WindowSettings &defaults);
bool writeWindowPlacement(Profile &profile, const WindowSettings &window);

// [ToolBar] True.
std::vector<int> readToolBar(Profile &profile);
// Writes the list unless its text would be 256 bytes or longer; then the
// stored list stays and the user is told. Returns whether it was written.
bool writeToolBar(Profile &profile, const std::vector<int> &commands, MessageSink &messages);

// A tool window's remembered top-left corner, WindowTop and WindowLeft in
// its own section.
struct WindowPosition {
    int left = 0;
    int top = 0;

    bool operator==(const WindowPosition &) const = default;
};
WindowPosition readWindowPosition(Profile &profile, const char *section, WindowPosition current);
bool writeWindowPosition(Profile &profile, const char *section, WindowPosition position);

}  // namespace nocturva
