/*
 * Defines the command-line options that several programs share, and how a parse ends.
 * AddSharedOptions ties each option to the caller's GameOptions, and ParseCommandLine fills them
 * in later, so that struct must still exist then.
 */
#include "app/GameOptions.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/core/Strings.h"
#include "engine/core/Value.h"

namespace vmag {
namespace {

PixelSize ParseSize(const std::string& text) {
    constexpr int kShortest = 64;
    constexpr int kLongest = 8192;
    const std::vector<std::string> sides = Split(text, 'x');
    const auto side = [&](size_t index) {
        // Anything but two parts counts as 0, as does a side that is no number. Since 0 lies below
        // the shortest side, each of these ends in the same error as a side out of range: 540x960
        // passes, while 540, 540xa and 32x960 do not.
        const int64_t pixels = sides.size() == 2 ? ParseInteger(sides[index]).value_or(0) : 0;
        if (pixels >= kShortest && pixels <= kLongest) return static_cast<int>(pixels);
        throw CLI::ValidationError(
            fmt::format("--size takes a width and a height from {} to {}, such as 540x960", kShortest, kLongest));
    };
    return {side(0), side(1)};
}

}  // namespace

void AddSharedOptions(CLI::App& commandLine, GameOptions& options) {
    commandLine.set_version_flag("--version", "Vormagant " VORMAGANT_VERSION, "Print the version and exit");
    commandLine.add_option("--data-dir", options.dataFolder, "Where progress and the account are kept")
        ->type_name("DIR");
    // Without this option the callback does not run and the size stays empty.
    commandLine
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.size = ParseSize(text); }, "The window's size in pixels")
        ->type_name("WxH");
    commandLine.add_option("--backend", options.backendUrl, "Use this back end instead of the built-in one")
        ->type_name("URL");
    commandLine.add_flag("--debug", options.debug, "Run as a development build, with the debug panel and a full log");
}

std::optional<int> ParseCommandLine(CLI::App& commandLine, int argc, char** argv) {
    try {
        commandLine.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& answered) {
        // Help and version requests arrive as CLI::Success. It derives from ParseError, so it must
        // be caught first, or they would be reported as mistakes with status 2.
        return commandLine.exit(answered);
    } catch (const CLI::ParseError& mistake) {
        fmt::print(stderr, "{} (see --help).\n", mistake.what());
        return 2;
    }
}

}  // namespace vmag
