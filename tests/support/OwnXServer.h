#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace vmag {

// An X server of the test's own, with no window manager: it applies a resize itself, at once, so what the window shows
// before anything is drawn at the new size can be read back. Xvfb picks a free display and writes its number.
class OwnXServer {
public:
    explicit OwnXServer(const std::string& screen = "640x480x24") {
        int ends[2];
        if (pipe(ends) != 0) return;
        const std::string descriptor = std::to_string(ends[1]);
        const char* arguments[] = {
            "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        // Its output would keep the test's open, past the test's end.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&m_server, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (failed) {
            m_server = 0;
            close(ends[0]);
            return;
        }
        KeepTrack(m_server);
        std::string number;
        pollfd wait{ends[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        close(ends[0]);
        if (!number.empty()) m_display = ":" + number;
    }

    ~OwnXServer() {
        if (m_server <= 0) return;
        std::erase(Running(), m_server);
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }

    // Empty when it did not start.
    const std::string& Name() const { return m_display; }

private:
    // A test that ends the program, as Xlib does on an error, would leave its server running.
    static std::vector<pid_t>& Running() {
        static std::vector<pid_t> servers;
        return servers;
    }
    static void KeepTrack(pid_t server) {
        static const bool stopsAtExit = std::atexit([] {
                                            for (const pid_t each : Running()) kill(each, SIGTERM);
                                        }) == 0;
        (void)stopsAtExit;
        Running().push_back(server);
    }

    pid_t m_server = 0;
    std::string m_display;
};

}  // namespace vmag
