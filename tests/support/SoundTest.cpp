#include "support/SoundTest.h"

#include <complex>
#include <numbers>

namespace vmag {
namespace {

constexpr int kRate = AudioOutput::kRecordingRate;

double PhaseAt(size_t frame, float hertz) {
    return 2 * std::numbers::pi * hertz * static_cast<double>(frame) / kRate;
}

}  // namespace

float Heard::Peak(int side) const {
    float peak = 0;
    for (size_t i = side; i < stereo.size(); i += 2) peak = std::max(peak, std::abs(stereo[i]));
    return peak;
}

float Heard::Level(float hertz) const {
    std::complex<double> sum;
    for (size_t i = 0; i < stereo.size(); i += 2) sum += std::polar(1.0, PhaseAt(i / 2, hertz)) * double{stereo[i]};
    return static_cast<float>(4 * std::abs(sum) / static_cast<double>(stereo.size()));
}

float Heard::SharpestStep() const {
    float step = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) step = std::max(step, std::abs(stereo[i] - stereo[i - 2]));
    return step;
}

Ref<AudioClip> SoundTest::Tone(float hertz, float seconds) {
    std::vector<int16_t> samples(RoundToInt(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(32768 * kToneLevel * std::sin(PhaseAt(i, hertz)));
    }
    return static_cast<AudioClip&>(Content::Adopt(AudioClip::FromSamples(samples, 1, kRate)));
}

void SoundTest::StartRecording() {
    if (!output) output.emplace(AudioOutput::Kind::Recording);
}

Heard SoundTest::Listen(float seconds) {
    StartRecording();
    Step(3);
    output->TakeRecording();
    RunFor(seconds);
    return {output->TakeRecording()};
}

}  // namespace vmag
