#include "main/CommandSet.h"

namespace nocturva {

void CommandSet::add(int id, CommandHandler handler)
{
    handlers_[id] = std::move(handler);
}

void CommandSet::add(int id, std::function<void()> run, std::function<bool()> enabled, std::function<bool()> checked)
{
    add(id, CommandHandler{std::move(run), std::move(enabled), std::move(checked)});
}

bool CommandSet::handles(int id) const
{
    return handlers_.count(id) > 0;
}

bool CommandSet::enabled(int id) const
{
    const auto it = handlers_.find(id);
    if (it == handlers_.end() || !it->second.run)
        return false;
    return !it->second.enabled || it->second.enabled();
}

bool CommandSet::checked(int id) const
{
    const auto it = handlers_.find(id);
    return it != handlers_.end() && it->second.checked && it->second.checked();
}

bool CommandSet::run(int id)
{
    if (!enabled(id))
        return false;
    // A copy: the handler may register or replace handlers while it runs
    // (a dialog's first use), or run a nested loop (a macro's Pause).
    const std::function<void()> handler = handlers_.at(id).run;
    handler();
    return true;
}

}  // namespace nocturva
