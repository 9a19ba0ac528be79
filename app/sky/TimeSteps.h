// The time-step commands: each steps the simulated time by a fixed signed
// number of minutes (menus, tool bar, the time controller and continuous
// running all use them).
#pragma once

#include <vector>

namespace nocturva {

struct Settings;

// Signed minutes of a time-step command; 0 for any other identifier.
int timeStepMinutes(int command);

// Whether the identifier is one of the eighteen time-step commands.
bool isTimeStepCommand(int command);

// The eighteen time-step commands: nine forwards, then nine backwards.
std::vector<int> timeStepCommands();

// Steps the simulated time of the settings by the command's minutes:
// forwards for direction 1, backwards for any other direction.
void stepTime(Settings &settings, int command, int direction);

}  // namespace nocturva
