#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vmag {

// Starts the program of `arguments[0]` with those arguments and the environment given (this process's when none is),
// its standard output and error together in the file `output`, and gives its process id. Throws when it cannot start.
inline pid_t SpawnWithOutput(std::vector<std::string> arguments, const std::filesystem::path& output,
                             std::vector<std::string> environment = {}) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (environment.empty()) {
        for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
    } else {
        for (std::string& variable : environment) envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t id = 0;
    const int failed = posix_spawn(&id, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);
    return id;
}

}  // namespace vmag
