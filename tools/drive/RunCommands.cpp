/*
 * Supplies the commands that steer a run: waiting, loading a scene, taking pictures, recording
 * sound, allowing errors and starting the monkey. The table at the end ties each word to its
 * handler and to the fewest and most arguments it takes. The handlers index their arguments
 * without looking at the count, so those limits must hold before a handler is called.
 */
#include <fmt/format.h>

#include <ostream>

#include "app/GameApp.h"
#include "drive/Commands.h"
#include "drive/Driver.h"
#include "drive/monkey/Monkey.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameRenderer.h"

namespace vmag {
namespace {

void RunFor(Driver& driver, Arguments arguments) {
    driver.Wait(arguments[0].Number());
}

void Load(Driver& driver, Arguments arguments) {
    driver.Load(arguments[0].text);
}

void RunMonkey(Driver& driver, Arguments arguments) {
    Monkey monkey(driver);
    monkey.Run(std::llround(arguments[0].Number()));
    // Reached when the run ends without an error; a DriveError from Run skips the report.
    driver.Output() << monkey.Report() << std::endl;
}

void Shot(Driver& driver, Arguments arguments) {
    const Bitmap picture = driver.Game().GetRenderer().Capture();
    if (!picture.SavePng(arguments[0].text)) throw DriveError(fmt::format("{} cannot be written", arguments[0].text));
}

void Record(Driver& driver, Arguments arguments) {
    // Without a file the command starts the recording, and with one it saves it, so a script uses
    // it twice.
    if (arguments.empty()) return driver.Game().RecordSound();
    if (!AudioOutput::Current()) throw DriveError("nothing is being recorded");
    if (!AudioOutput::Current()->SaveRecording(arguments[0].text)) {
        throw DriveError(fmt::format("{} cannot be written", arguments[0].text));
    }
}

void Allow(Driver& driver, Arguments arguments) {
    driver.Logged().Allow(arguments[0].text);
}

}  // namespace

std::vector<Command> RunCommands() {
    return {
        {"wait", "SECONDS", 1, 1, RunFor},  {"load", "SCENE", 1, 1, Load},      {"shot", "FILE", 1, 1, Shot},
        {"record", "[FILE]", 0, 1, Record}, {"allow", "\"text\"", 1, 1, Allow}, {"monkey", "FRAMES", 1, 1, RunMonkey},
    };
}

}  // namespace vmag
