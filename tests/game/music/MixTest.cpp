/*
 * Records a whole boss fight of the shipped game and measures it in decibels, where a sample of 1
 * is 0: the peak shows clipping, the mean shows loudness.
 */
#include <cmath>
#include <span>

#include "engine/audio/AudioOutput.h"
#include "support/PlayedLevelTest.h"

namespace vmag {
namespace {

constexpr size_t kSamplesPerSecond = 2 * AudioOutput::kRecordingRate;

// A peak of 0.5 gives about -6, and pure silence gives minus infinity.
float PeakDecibels(std::span<const float> sound) {
    float peak = 0;
    for (const float sample : sound) peak = std::max(peak, std::abs(sample));
    return 20 * std::log10(peak);
}

// Averages the squares, so a steady 0.1 gives 0.01 and thus -20. An empty span would divide zero
// by zero.
float MeanDecibels(std::span<const float> sound) {
    double energy = 0;
    for (const float sample : sound) energy += sample * sample;
    return static_cast<float>(10 * std::log10(energy / static_cast<double>(sound.size())));
}

}  // namespace

using ShippedMix = PlayedLevelTest;

TEST_F(ShippedMix, ABossFightNeitherClipsNorFallsSilent) {
    StartAsVeteran(2);
    Play(R"(
        set PlayerStats.isDebugInvincible true
        pilot on
        until EnemyBoss.currentState == "Patrol" 600
        record
        until EnemyBoss.currentState == "Dying" 400
        wait 4)");
    const std::vector<float> sound = AudioOutput::Current()->TakeRecording();

    ASSERT_GT(sound.size(), 5 * kSamplesPerSecond);
    EXPECT_LT(PeakDecibels(sound), -0.1f);
    EXPECT_GT(MeanDecibels(sound), -26);
    // Whole seconds are checked one by one, as the overall mean could hide a gap; a partial last
    // second is dropped.
    for (size_t second = 0; second < sound.size() / kSamplesPerSecond; ++second) {
        EXPECT_GT(MeanDecibels(std::span(sound).subspan(second * kSamplesPerSecond, kSamplesPerSecond)), -45) << second;
    }
}

}  // namespace vmag
