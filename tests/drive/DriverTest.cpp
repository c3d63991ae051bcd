/*
 * Feeds short scripts to a Driver that runs the game with a small scene, and checks the printed
 * output, the failure texts and the state that the commands leave behind. A probe component in the
 * scene records calls, frames, focus and the back key, and the scripts read it by the names it
 * registers. Run turns a script's outcome into a string, so most tests compare one value: empty
 * for success, else the failure.
 */
#include "drive/Driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/core/Task.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Lifecycle.h"
#include "engine/ui/Button.h"

namespace vmag {
namespace {

using testing::HasSubstr;

// Counts what reaches it.
class DriveProbe : public Component {
public:
    Ref<Button> button;
    // A script sees the list as its length, 2, and reaches an element by an index from zero, so
    // list.1 is 5.
    std::vector<int> list{4, 5};
    float tenth = 0.1f;
    int frames = 0;
    int total = 0;
    int backs = 0;
    bool focused = true;

    void Add(int amount) { total += amount; }
    void Complain() { Log::Error("a complaint"); }

    static void Describe(Type<DriveProbe>& type) {
        // Scripts and the scene's text use these names. A name that is not listed here, such as
        // totl below, is reported as a missing field.
        type.Field("button", &DriveProbe::button);
        type.Field("list", &DriveProbe::list);
        type.Field("tenth", &DriveProbe::tenth);
        type.Field("frames", &DriveProbe::frames);
        type.Field("total", &DriveProbe::total);
        type.Field("backs", &DriveProbe::backs);
        type.Field("focused", &DriveProbe::focused);
        type.Operation("Add", &DriveProbe::Add);
        type.Operation("Complain", &DriveProbe::Complain);
    }

private:
    void OnFrame() override {
        ++frames;
        backs += Input::BackPressed();
    }
    void OnAppFocusChanged(bool hasFocus) override { focused = hasFocus; }
};
REGISTER_TYPE(DriveProbe);

// The inactive Spare comes first with a total of -1, so reading the wrong probe would show. Faded
// has no opacity and Away lies far to the side, so neither counts as visible text. Cover has no
// action and stays inactive until a test lays it over Go.
constexpr char kScene[] = R"(
children:
  - {name: Main Camera, position: [0, 0, -10], components: {Camera: {}}}
  - {name: Spare, active: false, components: {DriveProbe: {total: -1}}}
  - {name: Probe, components: {DriveProbe: {button: /Canvas/Go}}}
  - name: Canvas
    components: {Canvas: {onTop: true}}
    children:
      - {name: Title, components: {UiRect: {position: [0, 600], size: [900, 100]}, Label: {text: Go <b>on</b>}}}
      - {name: Faded, components: {UiGroup: {alpha: 0}, Label: {text: Faded}}}
      - {name: Away, components: {UiRect: {position: [5000, 0], size: [300, 100]}, Label: {text: Away}}}
      - name: Go
        components:
          UiRect: {position: [0, -480], size: [300, 100]}
          Button: {onClick: [{target: /Probe, call: DriveProbe.Add, with: 1}]}
        children: [{name: Text, components: {Label: {text: Go}}}]
      - {name: Cover, active: false, components: {Button: {}}}
)";

// The real game, with a small scene of its own in place of the first one.
class DriverTest : public testing::Test {
protected:
    DriverTest() {
        driver.SkipBoot();
        Lifecycle::Unpack(Content::BuildScene(ParseYaml(kScene, "test")));
        // One step lets the scene run before the first command of a script.
        driver.Step();
    }

    // The failure, or "".
    std::string Run(const std::string& text) {
        std::istringstream script(text);
        try {
            // The second argument is the name that failures put before the line number, as in
            // script:3.
            driver.RunScript(script, "script");
            return "";
        } catch (const DriveError& error) {
            return error.what();
        }
    }

    // The driver is built with this stream, so it is declared first and destroyed last.
    std::ostringstream output;
    Driver driver{{}, output};
};

TEST_F(DriverTest, ScriptsReadSetAndCall) {
    // The field tenth holds 0.1f, which differs from the double 0.1, and must still equal the 0.1
    // written in the script. A # inside quotes belongs to the text and starts no comment.
    EXPECT_EQ(Run(R"(
        expect DriveProbe.total == 0  # the active one
        set DriveProbe.total 2
        call DriveProbe.Add 3
        print DriveProbe.total
        expect DriveProbe.tenth == 0.1
        expect DriveProbe.list == 2
        expect DriveProbe.list.1 >= 5
        expect DriveProbe.button.interactable == true
        set Label.align Left
        expect Label.align == "Left"
        expect pref:missing == ""
        set pref:"two words" "a # \"b\""
        print pref:"two words"
        set pref:ratio 2.0
    )"),
              "");
    EXPECT_EQ(output.str(), "5\na # \"b\"\n");
    EXPECT_EQ(Preferences::GetFloat("ratio"), 2.0f);
}

TEST_F(DriverTest, AFailureNamesItsLineAndCause) {
    // Each script is paired with a part of its failure. Blank lines and notes count as lines,
    // hence script:3 in the first case. A number after the condition of until is its time limit in
    // seconds.
    const std::pair<const char*, const char*> cases[] = {
        {"\n# note\nexpect DriveProbe.total == 1", "script:3: the expectation failed; DriveProbe.total is '0'"},
        {"expect pref:missing < 1", "the expectation failed"},
        {"until DriveProbe.total > 0 0.5", "timed out after 0.5 s"},
        {"until Slider.interactable == true 0.1", "timed out after 0.1 s; there is no live Slider"},
        {"until DriveProbe.totl > 0", "DriveProbe has no field totl"},
        {"expect 1 = 1", "expected one of"},
        {"dance", "there is no command"},
        {"wait", "expected: wait SECONDS"},
        {"print \"open", "not closed"},
        {"set DriveProbe.total \"many\"", "cannot be set"},
        {"tap \"Faded\"", "no visible text"},
        {"load Nowhere", "there is no scene"},
        {"call DriveProbe.Complain", "an error was logged: a complaint"},
    };
    for (const auto& [script, failure] : cases) EXPECT_THAT(Run(script), HasSubstr(failure));
    // An error in the log fails a script unless a part of its text was allowed beforehand, and it
    // can still be found in the log afterwards.
    EXPECT_EQ(Run("allow \"complaint\"\ncall DriveProbe.Complain\nexpect log contains \"a complaint\""), "");
}

TEST_F(DriverTest, TapsAreRealTouches) {
    // Three of the taps hit Go: by its text, through the probe's reference and at 0.5 0.25. The
    // one at 0.5 0.75 misses, so the total is 3.
    EXPECT_EQ(Run("print texts\ntap \"Go\"\ntap DriveProbe.button\ntap 0.5 0.25\ntap 0.5 0.75\nback"), "");
    EXPECT_EQ(output.str(), "Go on\nGo\n");
    FindNamed("Cover", Search::WithInactive)->SetActive(true);
    // With Cover in front, the tap on Go's text must not reach the button, so the total stays at
    // 3.
    EXPECT_EQ(Run("tap \"Go\"\nexpect DriveProbe.total == 3\nexpect DriveProbe.backs == 1"), "");
}

TEST_F(DriverTest, WithoutTheFocusTheGameStandsStillAndLetsGoOfTheFinger) {
    // The press lands on Go, but losing the focus drops the touch, so the later release is no
    // click and the total stays 0. The frames come from the half second after the focus is back;
    // the full second without it would add far more than 31 allows.
    EXPECT_EQ(Run(R"(
        press 0.5 0.25
        set DriveProbe.frames 0
        focus off
        wait 1
        expect DriveProbe.focused == false
        focus on
        release
        wait 0.5
        expect DriveProbe.frames == 31
        expect DriveProbe.total == 0
    )"),
              "");
}

TEST_F(DriverTest, WorkThatTakesLongSlowsTheGameToRealTime) {
    // A named object, so that the work is still pending throughout the wait that is timed below.
    const PendingWork endless;
    const auto start = std::chrono::steady_clock::now();
    driver.Wait(0.25);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(480));
}

}  // namespace
}  // namespace vmag
