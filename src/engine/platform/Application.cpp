/*
 * Holds the program's settings, quit flag and target frame rate in plain variables, which
 * Configure replaces and the accessors read. OpenUrl checks an address, logs it shortened and, if
 * the settings allow, starts xdg-open for it. A detached thread waits for the answer and adds a
 * failed address to a list, which TakeUnopenedUrls empties. Only that list is shared with those
 * threads, and its mutex guards it.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <SDL.h>

#include "engine/core/Log.h"

namespace vmag {
namespace {

ApplicationSettings current;
int targetFrameRate = 0;
bool quitting = false;

// Addresses come from the network. Any other scheme could open a local file or start a program.
bool IsSafeToOpen(const std::string& url) {
    const auto hasScheme = [&](std::string_view scheme) {
        return SDL_strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    // As a signed char, the bytes of a UTF-8 letter would be negative and count as control
    // characters.
    const bool printable = std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
    return printable && (hasScheme("http://") || hasScheme("https://") || hasScheme("mailto:"));
}

struct Unopened {
    std::mutex mutex;
    std::vector<std::string> urls;
};

// Never destroyed, since a thread that waits for the desktop may outlive the program's statics.
Unopened& TheUnopened() {
    static auto* unopened = new Unopened;
    return *unopened;
}

void ReportUnopened(const std::string& url) {
    // The log leaves out the query and fragment, while the list keeps the whole address. Without
    // either, substr keeps everything.
    Log::Warning("Nothing on the desktop opened {}", url.substr(0, url.find_first_of("?#")));
    Unopened& unopened = TheUnopened();
    const std::scoped_lock lock(unopened.mutex);
    unopened.urls.push_back(url);
}

// SDL_OpenURL says only whether xdg-open started, not whether anything could open the address, so the game starts it
// itself and hears its answer on a thread of its own: with some browsers it answers only when the browser closes.
void OpenOnDesktop(const std::string& url) {
    const char* arguments[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = 0;
    // The address is passed as one argument and no shell reads it. The result is an error number,
    // not -1 with errno.
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        return ReportUnopened(url);
    }
    // The address is captured by value, since the thread outlives this call.
    std::thread([child, url] {
        int status = 0;
        pid_t ended = 0;
        // A signal may interrupt the wait, which then starts again. Waiting also clears away the
        // ended child process.
        while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        // Ending by a signal counts as a failure, like any exit status but 0. If the wait itself
        // failed, nothing is reported.
        if (ended == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ReportUnopened(url);
    }).detach();
}

std::string ScriptOf(const SystemLocale& locale) {
    // Only Chinese gets a script: "TW" gives "Hant", "CN" gives "Hans", and no country gives "".
    if (locale.language != "zh" || locale.country.empty()) return "";
    return locale.country == "TW" || locale.country == "HK" || locale.country == "MO" ? "Hant" : "Hans";
}

}  // namespace

SystemLocale SystemLocale::Detect() {
    SystemLocale locale;
    // The list is in order of preference, and only its first entry is used. If that is missing or
    // no language, the default "en" stays.
    SDL_Locale* preferred = SDL_GetPreferredLocales();
    // "C" and "POSIX" are no languages.
    if (preferred && preferred->language && SDL_islower(preferred->language[0])) {
        locale.language = preferred->language;
        locale.country = preferred->country ? preferred->country : "";
        locale.script = ScriptOf(locale);
    }
    // The strings lie in the memory freed here, so they had to be copied first.
    SDL_free(preferred);
    return locale;
}

Event<const std::string&> Application::DeepLinkActivated;

const std::string& Application::Name() {
    return current.name;
}

const std::string& Application::Identifier() {
    return current.identifier;
}

const std::string& Application::Version() {
    return current.version;
}

bool Application::IsDevelopmentBuild() {
    return current.developmentBuild;
}

const std::string& Application::DataFolder() {
    if (current.dataFolder.empty()) throw std::logic_error("No data folder was given to Application::Configure.");
    return current.dataFolder;
}

const std::string& Application::StartLink() {
    return current.startLink;
}

const SystemLocale& Application::Locale() {
    return current.locale;
}

std::string Application::DeviceModel() {
    std::ifstream file("/sys/class/dmi/id/product_name");
    std::string model;
    // If the file cannot be read, the line stays empty.
    std::getline(file, model);
    return model;
}

int Application::TargetFrameRate() {
    return targetFrameRate;
}

void Application::SetTargetFrameRate(int rate) {
    targetFrameRate = rate;
}

void Application::OpenUrl(const std::string& url) {
    if (!IsSafeToOpen(url)) {
        Log::Warning("Refused to open an address that is not http, https or mailto.");
        return;
    }
    Log::Info("Opening {}", url.substr(0, url.find_first_of("?#")));
    if (current.opensUrls) OpenOnDesktop(url);
}

std::vector<std::string> Application::TakeUnopenedUrls() {
    Unopened& unopened = TheUnopened();
    const std::scoped_lock lock(unopened.mutex);
    // Taking and emptying under one lock hands out each failure once and loses none added
    // meanwhile.
    return std::exchange(unopened.urls, {});
}

void Application::Quit() {
    // Only sets a flag; nothing is stopped here.
    quitting = true;
}

bool Application::IsQuitting() {
    return quitting;
}

void Application::Configure(ApplicationSettings settings) {
    // The accessors return references into this object, so a caller that kept one sees the new
    // value. Unopened addresses are not cleared.
    current = std::move(settings);
    targetFrameRate = 0;
    quitting = false;
}

}  // namespace vmag
