// The command handlers: a command runs only when it has a handler and its
// enabler agrees; a later registration takes over (the frame's full screen
// over the lone view's); every button of the catalogue has its picture and
// every key text of the catalogue reads as a key.
#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/Icons.h"

#include <QKeySequence>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace nocturva;

namespace {

TEST(CommandSet, RunsHandledEnabledCommandsOnly)
{
    CommandSet commands;
    int runs = 0;
    bool allowed = true;
    EXPECT_FALSE(commands.enabled(cmd::ZoomIn));
    EXPECT_FALSE(commands.run(cmd::ZoomIn));

    commands.add(cmd::ZoomIn, [&] { ++runs; }, [&] { return allowed; });
    EXPECT_TRUE(commands.handles(cmd::ZoomIn));
    EXPECT_TRUE(commands.run(cmd::ZoomIn));
    allowed = false;
    EXPECT_FALSE(commands.enabled(cmd::ZoomIn));
    EXPECT_FALSE(commands.run(cmd::ZoomIn));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(commands.checked(cmd::ZoomIn));  // no checker: never checked

    int replaced = 0;
    bool on = false;
    commands.add(cmd::ZoomIn, [&] { ++replaced; on = !on; }, {}, [&] { return on; });
    EXPECT_TRUE(commands.run(cmd::ZoomIn));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(commands.checked(cmd::ZoomIn));

    // A handler may register another one while it runs.
    commands.add(cmd::About, [&] { commands.add(cmd::About, [&] { runs = 100; }); });
    EXPECT_TRUE(commands.run(cmd::About));
    EXPECT_TRUE(commands.run(cmd::About));
    EXPECT_EQ(runs, 100);
}

TEST(CommandCatalogue, ButtonsHavePicturesAndKeysRead)
{
    const std::vector<int> buttons = toolBarCommands();
    std::vector<int> pictured = commandsWithIcons();
    std::sort(pictured.begin(), pictured.end());
    std::vector<int> sorted = buttons;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(pictured, sorted);
    for (const CommandEntry &entry : commandCatalogue()) {
        SCOPED_TRACE(entry.id);
        if (!*entry.shortcuts)
            continue;
        const QList<QKeySequence> keys =
            QKeySequence::listFromString(QString::fromUtf8(entry.shortcuts), QKeySequence::PortableText);
        const auto written = std::count(entry.shortcuts, entry.shortcuts + std::strlen(entry.shortcuts), ';');
        EXPECT_EQ(keys.size(), written + 1);
        for (const QKeySequence &key : keys)
            EXPECT_FALSE(key.isEmpty());
    }
    EXPECT_EQ(QKeySequence::listFromString(QString::fromUtf8(findCommand(cmd::ZoomIn)->shortcuts)),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                   QKeySequence(Qt::Key_PageUp)}));
}

}  // namespace
