// CommandSet: what each command of the catalogue does. Parts of the program
// register a handler for the commands they own (a function to run, an
// enabler, and for commands with a check mark a checker); the menus, the
// tool bar, the context menu, macros and the controller windows all run
// commands through here, and the frame reads the enablers from here.
// A command without a handler is shown disabled and does nothing.
#pragma once

#include <functional>
#include <unordered_map>

namespace nocturva {

struct CommandHandler {
    std::function<void()> run;
    std::function<bool()> enabled;  // empty: always enabled
    std::function<bool()> checked;  // empty: never checked
};

class CommandSet {
public:
    // Registers the handler of a command, replacing an earlier one (the
    // frame takes over full screen from a lone sky view this way).
    void add(int id, CommandHandler handler);
    void add(int id, std::function<void()> run, std::function<bool()> enabled = {},
             std::function<bool()> checked = {});

    bool handles(int id) const;
    bool enabled(int id) const;
    bool checked(int id) const;
    // Runs a handled, enabled command; returns whether it ran. Whoever
    // asked refreshes the check and enabled states afterwards.
    bool run(int id);

private:
    std::unordered_map<int, CommandHandler> handlers_;
};

}  // namespace nocturva
