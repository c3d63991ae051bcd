/*
 * Commands that start a stage and that set a pilot to play it. Play goes by way of the menu when
 * no LevelLoader exists yet, and SetPilot hooks a Pilot into the driver's per-frame acts.
 */
#include "drive/Commands.h"
#include "drive/Driver.h"
#include "drive/pilot/Pilot.h"
#include "game/levels/LevelLoader.h"

namespace vmag {
namespace {

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kLevelScene = "SpaceShooterScene";

void Play(Driver& driver, Arguments arguments) {
    if (!LevelLoader::Instance) driver.Load(kMenuScene);
    const int stage = RoundToInt(arguments[0].Number());
    // Tested again, as the menu may not have brought a loader.
    if (!LevelLoader::Instance || !HasIndex(LevelLoader::Instance->Stages(), stage)) {
        throw DriveError(fmt::format("there is no stage {}", stage));
    }
    LevelLoader::Instance->UpdateSelectedLevel(stage, RoundToInt(arguments[1].Number()));
    // Must come before the load, because the scene changes within it and the reseeding waits for
    // that change.
    driver.ReseedAtSceneChange();
    driver.Load(kLevelScene);
}

void SetPilot(Driver& driver, Arguments arguments) {
    const std::string& mode = arguments[0].text;
    if (mode != "on" && mode != "off" && mode != "cards") throw DriveError("expected on, off or cards");
    // Ends the earlier pilot, which is all that "off" needs. An unknown mode has thrown by now and
    // leaves that pilot at work.
    driver.EveryFrame("pilot", {});
    if (mode == "off") return;
    // Shared because std::function needs a callable that can be copied. Each command starts a new
    // Pilot.
    const auto pilot = std::make_shared<Pilot>(mode == "on" ? Pilot::Duties::Everything : Pilot::Duties::CardsOnly);
    driver.EveryFrame("pilot", [pilot] { pilot->Act(); });
}

}  // namespace

std::vector<Command> LevelCommands() {
    return {{"play", "STAGE DIFFICULTY", 2, 2, Play}, {"pilot", "on|off|cards", 1, 1, SetPilot}};
}

}  // namespace vmag
