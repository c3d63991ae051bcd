#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace vmag {

// The player's language, such as {"zh", "Hant", "TW"} or {"en", "", "US"}.
struct SystemLocale {
    std::string language = "en";
    std::string script;
    std::string country;

    // What the desktop is set to.
    static SystemLocale Detect();
};

// How the program was started.
struct ApplicationSettings {
    std::string name;
    std::string identifier;
    std::string version;
    std::string dataFolder;
    std::string startLink;
    SystemLocale locale;
    bool developmentBuild = false;
    bool opensUrls = false;  // otherwise OpenUrl only logs
};

// The running program, as the game sees it.
class Application {
public:
    // Raised on the main thread with each link that the program is given after its start.
    static Event<const std::string&> DeepLinkActivated;

    static const std::string& Name();
    static const std::string& Identifier();
    static const std::string& Version();
    static bool IsDevelopmentBuild();
    // Where the player's files live, without a closing slash. Throws when none was configured.
    static const std::string& DataFolder();
    // The deep link that the program was started with, or "".
    static const std::string& StartLink();
    static const SystemLocale& Locale();
    // The machine's product name, or "" when it has none.
    static std::string DeviceModel();

    // Frames a second; 0 or less follows the display.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    // Opens an http, https or mailto address in the player's own program for it, and refuses any other.
    // Logs "Opening " and the address without its query.
    static void OpenUrl(const std::string& url);
    // The addresses that no program on the desktop could open since the last call, as where no browser is installed.
    // The answer can come seconds after OpenUrl.
    static std::vector<std::string> TakeUnopenedUrls();

    // Ends the program after the current frame.
    static void Quit();
    static bool IsQuitting();

    // Also forgets a request to quit and the target frame rate.
    static void Configure(ApplicationSettings settings);
};

}  // namespace vmag
