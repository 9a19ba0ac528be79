// The command catalogue: every command of the program by its number, with
// the texts and keys the menus and the tool bar show for it, and where it
// sits in the main menu and the context menu. Menus, tool bar, enablers,
// the context menu and the tool bar customisation all read this one table;
// no other file writes a command number.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace nocturva {

// Command numbers. They are stored in VORU.INI (the tool bar list, the
// auto-run step) and travel in UM_TIMESTEP, so they keep their values.
namespace cmd {
enum : int {
    ZoomIn = 1,
    ZoomOut = 2,
    LookEast = 5,
    InfoWindow = 7,
    TimeController = 8,
    ToolBarSettings = 9,
    LookWest = 10,
    LookSouth = 11,
    LookNorth = 12,
    LookZenith = 13,
    LookHorizon = 14,
    ViewController = 15,
    ColorSettings = 17,
    SiteEditor = 18,
    StepForward3Minutes = 19,
    StepBack3Minutes = 20,
    EarthLight = 21,
    StepForward1Minute = 22,
    StepBack1Minute = 23,
    LookAltitude45 = 48,
    SaveBitmap = 49,
    CenterMark = 50,
    ProperNames = 51,
    Print = 85,
    PrintPreview = 86,
    ConstellationHelp = 88,
    HelpContents = 99,
    HelpSearch = 100,
    DateTimeDialog = 101,
    ViewDialog = 102,
    SearchDialog = 103,
    SiteDialog = 104,
    DisplayDialog = 105,
    StepForward5Minutes = 106,
    StepBack5Minutes = 107,
    AutoRunSettings = 108,
    RunForward = 109,
    RunReverse = 110,
    StepForward10Minutes = 111,
    StepForward1Hour = 112,
    StepForward3Hours = 113,
    StepForward6Hours = 114,
    StepForward12Hours = 115,
    StepForward1Day = 116,
    StepBack10Minutes = 117,
    StepBack1Hour = 118,
    StepBack3Hours = 119,
    StepBack6Hours = 120,
    StepBack12Hours = 121,
    StepBack1Day = 122,
    HelpUsage = 123,
    SiderealBox = 124,
    PlanetList = 125,
    BayerNames = 126,
    ConstellationNames = 127,
    DeepSky = 128,
    SolarSystem = 130,
    Horizon = 131,
    SiderealClock = 132,
    ConstellationLines = 136,
    HorizontalGrid = 143,
    DirectionMarks = 146,
    RealView = 147,
    About = 2009,
    Exit = 24310,
    StatusBarWindow = 32040,
    DeleteVertex = 50001,
    DeleteSegment = 50002,
    FullScreen = 55530,
    CometEditor = 55531,
    PrinterSetup = 55533,
    PrintSizes = 55534,
    ToolBarWindow = 55535,
    RunMacro = 55536,
    OrbitalElements = 55537,
    SkyEditor = 55538,
    UserDrawings = 55539,
    MarkerTargets = 55540,
    BackgroundEditor = 55541,
    HomePage = 55542,
};
}  // namespace cmd

// In a saved tool bar list this number stands for a separator (it is also
// the three-minute step, which never sits on the tool bar).
inline constexpr int kToolBarSeparator = 19;

// How a tool bar button behaves.
enum class CommandKind {
    Command,  // runs once per click
    Toggle,   // stays down while the command's check is set
    Repeat,   // runs again and again while held
};

struct CommandEntry {
    int id;
    const char *menuText;      // UTF-8, with its & mnemonic
    const char *hint;          // the status line's text while the item is highlighted
    CommandKind kind;
    bool checkMark;            // the menu item shows the command's check state
    const char *shortcuts;     // keys in portable text, "; " between several; "" for none
    const char *toolBarText;   // description on the tool bar; null when it may not sit there
};

// Every command, in no particular order.
std::span<const CommandEntry> commandCatalogue();
// The entry of a command; null for a number that is not a command.
const CommandEntry *findCommand(int id);
CommandKind commandKind(int id);
// Whether the command may sit on the tool bar.
bool isToolBarCommand(int id);
// The commands that may sit on the tool bar, in the order the tool bar
// dialog offers them.
std::vector<int> toolBarCommands();

// The main menu: items are commands, separators or submenus.
struct MenuItem {
    enum Kind { Command, Separator, Submenu } kind;
    int id = 0;                        // Command
    const char *title = nullptr;       // Submenu, UTF-8
    std::span<const MenuItem> items;   // Submenu
};
// The top-level submenus in their order.
std::span<const MenuItem> mainMenu();

// The context menu of the sky view, after the sky editor's items (shown
// only while the editor is) and the constellation commentary (shown when
// its help file exists, with the constellation's name in its text).
struct ContextItem {
    int id;                    // 0 for a separator
    const char *text;          // UTF-8; null: the catalogue's menu text
};
std::span<const ContextItem> contextMenu();
// Commands that live only in the context menu.
std::span<const int> contextOnlyCommands();

// The tool bar of a first start, as VORU.INI stores it.
extern const char *const kDefaultToolBarList;

}  // namespace nocturva
