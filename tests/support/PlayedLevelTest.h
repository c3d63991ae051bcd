#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "drive/Driver.h"

namespace vmag {

// The shipped game, played through lines of the driver's language with C++ in between.
class PlayedLevelTest : public testing::Test {
public:
    void Play(const std::string& script) {
        std::istringstream lines(script);
        driver.RunScript(lines, "script");
    }
    // Starts a stage with the tutorials behind the player.
    void StartAsVeteran(int stage = 0, int difficulty = 0) {
        Play(
            "set pref:tutorialCompleted 1\nset pref:TutorialChargePickupComplete 1\nset pref:TutorialChompComplete 1\n"
            "play " +
            std::to_string(stage) + " " + std::to_string(difficulty) + "\nwait 1.5");
    }

    std::ostringstream output;
    Driver driver{{}, output};

private:
    void TearDown() override { driver.Finish(); }
};

}  // namespace vmag
