/*
 * Reads the command line, plays one script through a Driver and turns the outcome into an exit
 * status. That is 0 for a script that ran through, 1 with a message for an exception, or whatever
 * ParseCommandLine asks for.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>

#include "drive/Commands.h"
#include "drive/Driver.h"

namespace vmag {
namespace {

std::string CommandList() {
    std::string list = "Commands (see docs/driver.md):";
    for (const Command& command : AllCommands()) list += fmt::format("\n  {} {}", command.name, command.usage);
    return list;
}

void Drive(const DriverOptions& options, const std::string& path) {
    const bool fromInput = path == "-";
    std::ifstream file;
    if (!fromInput) file.open(path);
    // The peek forces a first read, which finds out a path that opens but cannot be read, such as
    // a folder. An empty script passes, as reaching the end sets only eofbit.
    if (!fromInput && (file.peek(), file.fail())) throw DriveError(fmt::format("The script {} cannot be read.", path));

    Driver driver(options, std::cout);
    driver.RunScript(fromInput ? std::cin : file, fromInput ? "stdin" : path);
    // Called outright because it can throw for errors logged while the game ends, which the
    // destructor does not report.
    driver.Finish();
}

}  // namespace
}  // namespace vmag

int main(int argc, char** argv) {
    using namespace vmag;
    DriverOptions options;
    std::string script;
    CLI::App commandLine("Plays Vormagant offscreen from a script.", "vormagant-drive");
    AddSharedOptions(commandLine, options.game);
    commandLine.add_option("--seed", options.seed, "Seeds every random generator (1 unless given)")->type_name("N");
    commandLine.add_option("--outbox", options.outboxFolder, "With --backend, the folder where that server puts mail")
        ->type_name("DIR");
    commandLine.add_option("SCRIPT", script, "The script, or - for standard input")->required()->type_name("");
    commandLine.footer(CommandList());
    if (const std::optional<int> status = ParseCommandLine(commandLine, argc, argv)) return *status;

    // Otherwise a write to a closed pipe or socket would kill the process before any error could
    // be handled.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Drive(options, script);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
