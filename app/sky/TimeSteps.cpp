#include "sky/TimeSteps.h"

#include "common/Commands.h"
#include "sky/TimeArguments.h"

#include <algorithm>
#include <array>
#include <utility>

namespace nocturva {
namespace {

// Command, minutes: the nine steps forwards, then the nine backwards.
constexpr std::array<std::pair<int, int>, 18> kTimeSteps{{
    {cmd::StepForward1Minute, 1}, {cmd::StepForward3Minutes, 3}, {cmd::StepForward5Minutes, 5},
    {cmd::StepForward10Minutes, 10}, {cmd::StepForward1Hour, 60}, {cmd::StepForward3Hours, 180},
    {cmd::StepForward6Hours, 360}, {cmd::StepForward12Hours, 720}, {cmd::StepForward1Day, 1440},
    {cmd::StepBack1Minute, -1}, {cmd::StepBack3Minutes, -3}, {cmd::StepBack5Minutes, -5},
    {cmd::StepBack10Minutes, -10}, {cmd::StepBack1Hour, -60}, {cmd::StepBack3Hours, -180},
    {cmd::StepBack6Hours, -360}, {cmd::StepBack12Hours, -720}, {cmd::StepBack1Day, -1440},
}};

const std::pair<int, int> *findStep(int command)
{
    const auto it = std::find_if(kTimeSteps.begin(), kTimeSteps.end(),
                                 [command](const auto &step) { return step.first == command; });
    return it == kTimeSteps.end() ? nullptr : &*it;
}

}  // namespace

int timeStepMinutes(int command)
{
    const auto *step = findStep(command);
    return step ? step->second : 0;
}

bool isTimeStepCommand(int command)
{
    return findStep(command) != nullptr;
}

std::vector<int> timeStepCommands()
{
    std::vector<int> commands;
    for (const auto &step : kTimeSteps)
        commands.push_back(step.first);
    return commands;
}

void stepTime(Settings &settings, int command, int direction)
{
    const int minutes = timeStepMinutes(command);
    stepSimulatedTime(settings, direction == 1 ? minutes : -minutes);
}

}  // namespace nocturva
