/*
 * Produces and measures sound for tests. Tones are made as clips, and the output is either
 * recorded in memory, stepped frame by frame, or written by the sound library to a WAV file that
 * is read back. Both ways end in a Heard, whose samples alternate left and right, so its loops
 * move two at a time.
 */
#include "support/SoundTest.h"

#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <complex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "engine/platform/DataFiles.h"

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

// Correlates the left side with a rotating unit vector at that frequency. Over n frames a sine of
// amplitude A sums to about A * n / 2, and the stereo size is 2n, hence the factor 4: at 0.25 over
// 1000 frames, the sum is 125 and 4 * 125 / 2000 gives 0.25.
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

bool UnpluggedSpeakers::RunsHere() {
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    // The copy started below is filtered to one test, so it returns here and starts no further
    // copy.
    if (tests.test_to_run_count() == 1) return true;
    const testing::TestInfo& test = *tests.current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
    char* arguments[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    const int failed = posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    EXPECT_EQ(failed, 0) << "cannot run " << filter;
    if (failed == 0) {
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "alone, " << filter << " failed";
    }
    return false;
}

UnpluggedSpeakers::UnpluggedSpeakers() {
    const auto path = [this](const char* name) { return (m_folder.Path() / name).string(); };
    Files::WriteAtomically(path("sound.conf"), fmt::format("frequency = {}\nchannels = stereo\nsample-type = float32\n"
                                                           "[wave]\nfile = {}\n",
                                                           kRate, path("speakers.wav")));
    Unplug();
    setenv("ALSOFT_CONF", path("sound.conf").c_str(), /*overwrite=*/1);
    setenv("ALSOFT_DRIVERS", "wave", /*overwrite=*/1);
}

// Whatever holds the name is removed first, as create_symlink throws when it exists. Every write
// to /dev/full fails for want of space.
void UnpluggedSpeakers::Unplug() {
    PlugInAnother();
    std::filesystem::create_symlink("/dev/full", m_folder.Path() / "speakers.wav");
}

// With the link gone, the next device to open creates an ordinary file under the name.
void UnpluggedSpeakers::PlugInAnother() {
    std::filesystem::remove(m_folder.Path() / "speakers.wav");
}

Heard UnpluggedSpeakers::Written() const {
    std::ifstream file(m_folder.Path() / "speakers.wav", std::ios::binary);
    const std::string wav{std::istreambuf_iterator<char>(file), {}};
    const size_t data = wav.find("data");
    if (data == std::string::npos) return {};
    // Skips the four letters of the chunk's name and the four bytes of its size.
    const std::string_view samples = std::string_view(wav).substr(data + 8);
    // Drops a sample without its partner: 28 bytes hold 7 floats, of which 6 are kept.
    Heard heard{std::vector<float>(samples.size() / sizeof(float) / 2 * 2)};
    std::memcpy(heard.stereo.data(), samples.data(), heard.stereo.size() * sizeof(float));
    return heard;
}

bool SoundTest::RunInRealTimeUntil(const std::function<bool()>& condition, float seconds) {
    const auto frame = std::chrono::duration<float>(kFrame);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!condition() && std::chrono::steady_clock::now() < end) {
        Step();
        std::this_thread::sleep_for(frame);
    }
    return condition();
}

Ref<AudioClip> SoundTest::Tone(float hertz, float seconds) {
    std::vector<int16_t> samples(RoundToInt(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        // Peaks at 32768 * 0.25 = 8192, well within 16 bits.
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
    // Throws away what the settling frames recorded, so that only the stretch asked for is
    // returned.
    output->TakeRecording();
    RunFor(seconds);
    return {output->TakeRecording()};
}

}  // namespace vmag
