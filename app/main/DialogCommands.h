// The commands that open dialogs and tool windows of app/tools: each
// dialog's file registers its own handler and enabler; this list only
// calls them.
#pragma once

namespace nocturva {

class CommandSet;
class SkyContext;

void addDialogCommands(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
