// The command catalogue: one row per command, each in one menu place, tool
// bar texts where the tool bar may hold it, and the saved default list of
// tool bar buttons made of such commands.
#include "common/Commands.h"
#include "catalogue/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace nocturva;

namespace {

// How many times each command stands in the main menu.
std::map<int, int> mainMenuOccurrences()
{
    std::map<int, int> seen;
    std::function<void(std::span<const MenuItem>)> walk = [&](std::span<const MenuItem> items) {
        for (const MenuItem &item : items) {
            if (item.kind == MenuItem::Command)
                ++seen[item.id];
            else if (item.kind == MenuItem::Submenu)
                walk(item.items);
        }
    };
    walk(mainMenu());
    return seen;
}

TEST(CommandCatalogue, EveryCommandHasOneRowAndOneMenuPlace)
{
    std::set<int> ids;
    for (const CommandEntry &entry : commandCatalogue()) {
        SCOPED_TRACE(entry.id);
        EXPECT_TRUE(ids.insert(entry.id).second) << "two rows";
        EXPECT_NE(entry.menuText, nullptr);
        ASSERT_NE(entry.hint, nullptr);
        EXPECT_STRNE(entry.hint, "");
        EXPECT_NE(entry.shortcuts, nullptr);
        EXPECT_EQ(findCommand(entry.id), &entry);
    }
    const std::map<int, int> inMainMenu = mainMenuOccurrences();
    const std::set<int> contextOnly(contextOnlyCommands().begin(), contextOnlyCommands().end());
    for (int id : ids) {
        SCOPED_TRACE(id);
        const auto it = inMainMenu.find(id);
        const int places = (it == inMainMenu.end() ? 0 : it->second) + static_cast<int>(contextOnly.count(id));
        EXPECT_EQ(places, 1);
    }
    // Nothing in the menus that the catalogue does not describe.
    for (const auto &[id, count] : inMainMenu)
        EXPECT_TRUE(ids.count(id)) << id;
    for (const ContextItem &item : contextMenu())
        EXPECT_TRUE(item.id == 0 || ids.count(item.id)) << item.id;
    EXPECT_EQ(findCommand(4242), nullptr);
    EXPECT_EQ(commandKind(4242), CommandKind::Command);
}

TEST(CommandCatalogue, ToolBarKindsAndTheDefaultList)
{
    // The buttons that stay down, and the two that repeat while held.
    const std::set<int> toggles = {cmd::TimeController, cmd::ViewController, cmd::EarthLight, cmd::CenterMark,
                                   cmd::ProperNames, cmd::PrintPreview, cmd::RunForward, cmd::RunReverse,
                                   cmd::BayerNames, cmd::ConstellationNames, cmd::DeepSky, cmd::SolarSystem,
                                   cmd::Horizon, cmd::ConstellationLines, cmd::HorizontalGrid,
                                   cmd::DirectionMarks, cmd::RealView};
    for (const CommandEntry &entry : commandCatalogue()) {
        SCOPED_TRACE(entry.id);
        const CommandKind expected = toggles.count(entry.id)                              ? CommandKind::Toggle
                                     : entry.id == cmd::ZoomIn || entry.id == cmd::ZoomOut ? CommandKind::Repeat
                                                                                           : CommandKind::Command;
        EXPECT_EQ(entry.kind, expected);
        // A button that stays down shows its state in the menu too.
        if (entry.kind == CommandKind::Toggle)
            EXPECT_TRUE(entry.checkMark);
        EXPECT_EQ(isToolBarCommand(entry.id), entry.toolBarText != nullptr);
    }
    EXPECT_EQ(toolBarCommands().size(), 40u);
    EXPECT_FALSE(isToolBarCommand(kToolBarSeparator));  // the 3-minute step is never a button

    const std::vector<int> defaults = parseToolBarList(kDefaultToolBarList);
    EXPECT_EQ(defaults.size(), 25u);
    for (int id : defaults)
        EXPECT_TRUE(id == kToolBarSeparator || isToolBarCommand(id)) << id;
}

TEST(CommandCatalogue, KeysAreBoundOnce)
{
    std::map<std::string, int> owner;
    for (const CommandEntry &entry : commandCatalogue()) {
        std::string keys = entry.shortcuts;
        for (std::size_t start = 0; start < keys.size();) {
            const std::size_t end = std::min(keys.find("; ", start), keys.size());
            const std::string key = keys.substr(start, end - start);
            EXPECT_FALSE(key.empty()) << entry.id;
            const auto [it, fresh] = owner.emplace(key, entry.id);
            EXPECT_TRUE(fresh) << key << " is bound to " << it->second << " and " << entry.id;
            start = end + 2;
        }
    }
    EXPECT_EQ(owner.at("F11"), cmd::FullScreen);
    EXPECT_EQ(owner.at("PgUp"), cmd::ZoomIn);
}

}  // namespace
