#include "engine/platform/Application.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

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
    const bool printable = std::ranges::none_of(url, [](unsigned char c) { return c < ' '; });
    return printable && (hasScheme("http://") || hasScheme("https://") || hasScheme("mailto:"));
}

std::string ScriptOf(const SystemLocale& locale) {
    if (locale.language != "zh" || locale.country.empty()) return "";
    return locale.country == "TW" || locale.country == "HK" || locale.country == "MO" ? "Hant" : "Hans";
}

}  // namespace

SystemLocale SystemLocale::Detect() {
    SystemLocale locale;
    SDL_Locale* preferred = SDL_GetPreferredLocales();
    // "C" and "POSIX" are no languages.
    if (preferred && preferred->language && SDL_islower(preferred->language[0])) {
        locale.language = preferred->language;
        locale.country = preferred->country ? preferred->country : "";
        locale.script = ScriptOf(locale);
    }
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
    if (current.opensUrls && SDL_OpenURL(url.c_str()) != 0) Log::Warning("It did not open: {}", SDL_GetError());
}

void Application::Quit() {
    quitting = true;
}

bool Application::IsQuitting() {
    return quitting;
}

void Application::Configure(ApplicationSettings settings) {
    current = std::move(settings);
    targetFrameRate = 0;
    quitting = false;
}

}  // namespace vmag
