#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "drive/ScriptLine.h"

namespace vmag {

class Driver;
using Arguments = std::span<const Word>;

// One command of the script language. `run` throws a DriveError to fail the script.
struct Command {
    std::string_view name;
    std::string_view usage;
    size_t leastArguments;
    size_t mostArguments;
    void (*run)(Driver& driver, Arguments arguments);
};

// A file of commands offers its table here, and AllCommands joins them.
std::vector<Command> ValueCommands();
std::vector<Command> InputCommands();
std::vector<Command> RunCommands();
std::vector<Command> LevelCommands();
std::vector<Command> AccountCommands();

const std::vector<Command>& AllCommands();

}  // namespace vmag
