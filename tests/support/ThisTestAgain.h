#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace vmag {

// Runs the test that is running again, alone, in a copy of the test program whose environment also holds
// `variable`, which is `NAME=VALUE`, and waits for it. Gives its wait status, or none, after a failure, when the copy
// could not start.
inline std::optional<int> RunThisTestAgain(const std::string& variable) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    char* arguments[] = {program.data(), filter.data(), nullptr};
    std::vector<std::string> variables = {variable};
    for (char** each = environ; *each; ++each) variables.emplace_back(*each);
    std::vector<char*> environment;
    for (std::string& each : variables) environment.push_back(each.data());
    environment.push_back(nullptr);
    pid_t copy = 0;
    if (posix_spawn(&copy, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) {
        ADD_FAILURE() << "cannot start " << filter;
        return std::nullopt;
    }
    int status = 0;
    while (waitpid(copy, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace vmag
