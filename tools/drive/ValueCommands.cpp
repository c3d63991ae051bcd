/*
 * Provides the commands that check, await, print and change values, and that call operations of
 * the game. Expect and Until share Condition, which keeps the words and not their values, so the
 * sides are read anew at each test. Set and Call turn their arguments into values through
 * LiteralFor, which uses the type of the target to understand enumerator names.
 */
#include <fmt/format.h>

#include <ostream>

#include "drive/Commands.h"
#include "drive/Driver.h"
#include "drive/Reading.h"
#include "engine/platform/Preferences.h"

namespace vmag {
namespace {

// The end of a long text is where a log or a list of events tells most.
std::string Shortened(const std::string& text) {
    constexpr size_t kLongest = 1500;
    // A text of 1600 bytes becomes three dots and its last 1500 bytes.
    return text.size() > kLongest ? "..." + text.substr(text.size() - kLongest) : text;
}

// A OP B.
class Condition {
public:
    // Takes the first three words; a fourth, the time limit of `until`, is left to Until.
    Condition(Driver& driver, Arguments words)
        : m_driver(driver), m_left(words[0]), m_op(words[1]), m_right(words[2]) {}

    bool Holds() const { return Compare(Read(m_driver, m_left), m_op.text, Read(m_driver, m_right)); }

    // Says what the sides that are no literals read.
    std::string Explain() const {
        std::string text;
        for (const Word& side : {m_left, m_right}) {
            // A literal says nothing that the script does not show already.
            if (AsLiteral(side)) continue;
            // Reads the side again, so the message shows its value now and not the one that was
            // compared. The read can throw NotThereYet.
            text += fmt::format("; {} is '{}'", side.text, Shortened(Read(m_driver, side).Text()));
        }
        return text;
    }

private:
    Driver& m_driver;
    Word m_left;
    Word m_op;
    Word m_right;
};

void Expect(Driver& driver, Arguments arguments) {
    const Condition condition(driver, arguments);
    if (!condition.Holds()) throw DriveError("the expectation failed" + condition.Explain());
}

void Until(Driver& driver, Arguments arguments) {
    const Condition condition(driver, arguments);
    const double seconds = arguments.size() > 3 ? arguments[3].Number() : Driver::kDefaultTimeOut;
    std::string missing;
    const auto holds = [&] {
        try {
            // Cleared before each try, so that a reason from an earlier frame does not end up in
            // the message once both sides can be read.
            missing.clear();
            return condition.Holds();
        } catch (const NotThereYet& error) {
            // Other errors are not caught here, so a mistake in the script ends the wait at once.
            missing = fmt::format("; {}", error.what());
            return false;
        }
    };
    if (driver.RunUntil(holds, seconds)) return;
    // If something was missing in the last try, Explain would read it again and throw, and the
    // message about the time would be lost.
    throw DriveError(fmt::format("timed out after {} s{}", seconds, missing.empty() ? condition.Explain() : missing));
}

void Print(Driver& driver, Arguments arguments) {
    driver.Output() << Read(driver, arguments[0]).Text() << std::endl;
}

// The literal as a value for something of that type: an enumeration also takes a name.
Value LiteralFor(const TypeInfo* type, const Word& word) {
    // The name is looked up first and without regard to quotes, so an enumerator may be written
    // bare or quoted. With no type, plain literals remain.
    if (const auto number = type ? type->EnumeratorValue(word.text) : std::nullopt) return *number;
    if (const std::optional<Value> literal = AsLiteral(word)) return *literal;
    throw DriveError(fmt::format("expected a number, true, false or a quoted text, not '{}'", word.text));
}

// A number with a point is stored as a float, one without as an integer; true and false are 1 and 0.
void SetPreference(const std::string& key, const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return Preferences::SetString(key, *text);
    if (const auto* number = std::get_if<double>(&value))
        return Preferences::SetFloat(key, static_cast<float>(*number));
    int integer = 0;
    // Integers and truth values arrive here. An integer such as 3000000000 does not fit a 32-bit
    // int and is refused instead of being cut.
    if (!Convert(value, integer)) throw DriveError("the number is too large for a preference");
    Preferences::SetInt(key, integer);
}

void Set(Driver& driver, Arguments arguments) {
    // Handled before the game is asked for, so a preference can be set without it. It has no
    // declared type, hence no enumerator names.
    if (const auto key = AsPreferenceKey(arguments[0])) return SetPreference(*key, LiteralFor(nullptr, arguments[1]));
    driver.Game();
    const Place place = TypePath::Parse(arguments[0]).Field();
    if (!place.Set(LiteralFor(&place.Info(), arguments[1]))) {
        throw DriveError(fmt::format("{} cannot be set to '{}'", arguments[0].text, arguments[1].text));
    }
}

void Call(Driver& driver, Arguments arguments) {
    driver.Game();
    const TypePath path = TypePath::Parse(arguments[0]);
    // The whole rest is the operation's name; unlike a field path, it is not followed from dot to
    // dot.
    const OperationInfo* operation = path.type.FindOperation(path.rest);
    if (!operation) throw DriveError(fmt::format("{} has no operation {}", path.type.name, path.rest));

    std::vector<Value> values;
    for (const Word& word : arguments.subspan(1)) {
        const size_t index = values.size();
        values.push_back(
            LiteralFor(index < operation->parameters.size() ? &operation->parameters[index]() : nullptr, word));
    }
    // A static operation needs no live instance. For the others Instance picks one, and throws if
    // there is none.
    operation->call(operation->isStatic ? nullptr : &path.Instance(), values);
}

}  // namespace

std::vector<Command> ValueCommands() {
    return {
        {"expect", "A OP B", 3, 3, Expect},
        {"until", "A OP B [SECONDS]", 3, 4, Until},
        {"print", "A", 1, 1, Print},
        {"set", "Type.field|pref:KEY LITERAL", 2, 2, Set},
        {"call", "Type.Operation [LITERAL...]", 1, SIZE_MAX, Call},
    };
}

}  // namespace vmag
