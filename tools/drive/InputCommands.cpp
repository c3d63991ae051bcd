/*
 * The script commands for touches, keys, text, focus and links. Handlers that only feed input are
 * wrapped in InOneFrame, which boots the game, feeds and runs a frame. Tap leaves its frames to
 * Driver::Tap, while focus and link run none, so their effect on the game's frames shows from the
 * next step on. The handlers index their arguments unchecked and rely on the counts in the table,
 * which RunLine enforces.
 */
#include <fmt/format.h>

#include "app/GameApp.h"
#include "drive/Commands.h"
#include "drive/Driver.h"
#include "drive/Reading.h"
#include "drive/Targets.h"
#include "engine/platform/Input.h"

namespace vmag {
namespace {

Vec2 PointAt(Arguments fractions) {
    // Coordinates are fractions of the screen, whatever its size: 0.5 0.25 on 1280 x 720 is the
    // pixel (640, 180).
    return Vec2(fractions[0].Number(), fractions[1].Number()) * Screen::Size();
}

void Tap(Driver& driver, Arguments arguments) {
    // The targets below are looked up before Driver::Tap is entered, so its own boot would come
    // too late.
    driver.Game();
    if (arguments.size() == 2) return driver.Tap(PointAt(arguments));
    const Word& target = arguments[0];
    // Quotes decide the meaning: a quoted word is text on the screen, a bare one a Type.field.
    driver.Tap(target.quoted ? PointOfText(target.text) : PointOfObject(ObjectOfField(target)));
}

// Makes a command of something that feeds input: the frame that sees the input runs before the next line.
template <void (*Feed)(Arguments)>
void InOneFrame(Driver& driver, Arguments arguments) {
    driver.Game();
    Feed(arguments);
    driver.Step();
}

void Press(Arguments arguments) {
    InputFeed::Press(PointAt(arguments));
}

void Move(Arguments arguments) {
    // A drag is a press, some moves and a release on lines of their own, a frame for each.
    InputFeed::Move(PointAt(arguments));
}

void Release(Arguments) {
    InputFeed::Release();
}

void Back(Arguments) {
    InputFeed::Back();
}

void Scroll(Arguments arguments) {
    InputFeed::Scroll(static_cast<float>(arguments[0].Number()));
}

void TypeText(Arguments arguments) {
    InputFeed::Type(arguments[0].text);
}

void PressKey(Arguments arguments) {
    static const std::map<std::string, EditKey> kKeys = {
        {"backspace", EditKey::Backspace}, {"delete", EditKey::Delete}, {"left", EditKey::Left},
        {"right", EditKey::Right},         {"home", EditKey::Home},     {"end", EditKey::End},
        {"enter", EditKey::Enter},         {"tab", EditKey::Tab},       {"select-all", EditKey::SelectAll},
        {"copy", EditKey::Copy},           {"cut", EditKey::Cut},       {"paste", EditKey::Paste}};
    const auto key = kKeys.find(arguments[0].text);
    if (key == kKeys.end()) throw DriveError(fmt::format("there is no key '{}'", arguments[0].text));
    InputFeed::Key(key->second);
}

void Focus(Driver& driver, Arguments arguments) {
    // While the focus is off, later waits pass without running frames of the game.
    driver.Game().SetFocus(arguments[0].Switch());
}

void Link(Driver& driver, Arguments arguments) {
    driver.Game().OpenLink(Read(driver, arguments[0]).Text());
}

}  // namespace

std::vector<Command> InputCommands() {
    return {
        {"tap", "Type.field | \"visible text\" | X Y", 1, 2, Tap},
        {"press", "X Y", 2, 2, InOneFrame<Press>},
        {"move", "X Y", 2, 2, InOneFrame<Move>},
        {"release", "", 0, 0, InOneFrame<Release>},
        {"scroll", "NOTCHES", 1, 1, InOneFrame<Scroll>},
        {"back", "", 0, 0, InOneFrame<Back>},
        {"type", "\"text\"", 1, 1, InOneFrame<TypeText>},
        {"key", "NAME", 1, 1, InOneFrame<PressKey>},
        {"focus", "on|off", 1, 1, Focus},
        {"link", "A", 1, 1, Link},
    };
}

}  // namespace vmag
