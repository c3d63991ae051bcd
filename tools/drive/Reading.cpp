/*
 * Turns a word of a script into a value and compares two such values. Read tries the word as a
 * literal, then as a preference, then as one of a few fixed names, and last as a path that
 * TypePath resolves to a live instance and on to its field. A mistake in the script throws a plain
 * DriveError, while a thing that may still appear throws NotThereYet, so a caller that waits can
 * tell the two apart. Compare works on finished Readings and asks the game for nothing.
 */
#include "drive/Reading.h"

#include <fmt/format.h>

#include <compare>

#include "drive/Driver.h"
#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Component.h"
#include "engine/ui/VisibleText.h"

namespace vmag {
namespace {

Value ReadPreference(const std::string& key) {
    // A missing key reads as an empty text instead of failing, so a script can test for it with ==
    // "".
    const PreferenceValue stored = Preferences::Find(key).value_or(std::string());
    if (const int* integer = std::get_if<int>(&stored)) return int64_t{*integer};
    if (const float* number = std::get_if<float>(&stored)) return *number;
    return std::get<std::string>(stored);
}

std::string AllVisibleText() {
    std::vector<std::string> lines;
    for (const VisibleText& visible : FindVisibleTexts()) lines.push_back(visible.text);
    // The line break keeps the end of one label from forming a phrase with the start of the next.
    return Join(lines, "\n");
}

Reading ReadField(const Place& place) {
    Reading reading{place.Get()};
    if (place.Info().kind == TypeInfo::Kind::Enum) {
        // The number stays in the value and the name goes beside it, so the field can be compared
        // by either. This relies on an enumeration's value being held as int64_t; std::get throws
        // otherwise.
        reading.enumerator = place.Info().EnumeratorName(std::get<int64_t>(reading.value));
    }
    return reading;
}

Entity* FirstAsset(const TypeInfo& type) {
    if (Content::LoadedAssets(type).empty()) Content::LoadTables(type);
    // Asked again, since the tables may just have been loaded. If there is still nothing, the
    // result is null.
    const std::vector<Ref<Asset>> assets = Content::LoadedAssets(type);
    return assets.empty() ? nullptr : assets.front().Pointer();
}

// `until` asks every frame, and the pools hold most of a level's components, so the inactive ones are searched last.
Entity* FirstComponent(const TypeInfo& type) {
    // The second pass meets the active components again, but those have already been refused, so a
    // match there is an inactive one.
    for (const Search search : {Search::ActiveOnly, Search::WithInactive}) {
        for (const Ref<Component>& component : FindAll<Component>(search)) {
            if (type.accepts(component.Pointer())) return component.Pointer();
        }
    }
    return nullptr;
}

std::optional<double> AsNumber(const Value& value) {
    double number = 0;
    return Convert(value, number) ? std::optional(number) : std::nullopt;
}

bool IsText(const Reading& reading) {
    return std::holds_alternative<std::string>(reading.value);
}

// Empty unless both sides are numbers, or one is and the other spells one.
std::optional<std::partial_ordering> OrderAsNumbers(const Reading& left, const Reading& right) {
    const std::optional<double> a = AsNumber(left.value);
    const std::optional<double> b = AsNumber(right.value);
    // A text that spells a number passes next to a real one, so the text "5" can be ordered
    // against 5, while "abc" ends here.
    if (!a || !b) return std::nullopt;
    // A float field that was set to 0.1 equals the literal 0.1.
    if (std::holds_alternative<float>(left.value) || std::holds_alternative<float>(right.value)) {
        // Widened to double, a float 0.1 is about 0.1000000015 and would differ from the literal.
        // Narrowing both sides makes them equal, at the price of precision: next to a float,
        // 16777217 equals 16777216.
        return static_cast<float>(*a) <=> static_cast<float>(*b);
    }
    return *a <=> *b;
}

bool AreEqual(const Reading& left, const Reading& right) {
    // Two texts are compared letter by letter even if both spell numbers: "1.0" differs from "1",
    // though it equals the bare number 1.
    const auto order = IsText(left) && IsText(right) ? std::nullopt : OrderAsNumbers(left, right);
    // Without a numeric order the spellings decide, which is how an enumeration matches the name
    // of its value.
    return order ? *order == 0 : left.Text() == right.Text();
}

}  // namespace

Reading Read(Driver& driver, const Word& word) {
    // A quoted word ends here, so "scene" in quotes is a text and the names below are matched by
    // bare words.
    if (const std::optional<Value> literal = AsLiteral(word)) return {*literal};
    if (const std::optional<std::string> key = AsPreferenceKey(word)) return {ReadPreference(*key)};
    // Comes after literals and preferences, which are read without asking the driver for the game.
    driver.Game();
    if (word.text == "scene") return {Scenes::Current()};
    if (word.text == "time-scale") return {Clock::Scale()};
    if (word.text == "texts") return {.value = AllVisibleText(), .ignoresCase = true};
    if (word.text == "events") return {driver.Events()};
    if (word.text == "log") return {driver.Logged().Text()};
    // Whatever is left must have a dot in it, or Parse throws.
    return ReadField(TypePath::Parse(word).Field());
}

bool Compare(const Reading& left, const std::string& op, const Reading& right) {
    if (op == "contains" || op == "lacks") {
        // The left side alone decides whether capitals count, and then both sides are folded.
        const auto fold = [&left](const std::string& text) { return left.ignoresCase ? ToLower(text) : text; };
        return Contains(fold(left.Text()), fold(right.Text())) == (op == "contains");
    }
    if (op == "==" || op == "!=") return AreEqual(left, right) == (op == "==");

    // What is no number, such as a missing preference, is neither less nor more.
    const std::partial_ordering order = OrderAsNumbers(left, right).value_or(std::partial_ordering::unordered);
    // An unordered pair gives false for all four operators, so a failed < does not mean that >=
    // holds.
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    if (op == ">=") return order >= 0;
    throw DriveError(fmt::format("expected one of == != < <= > >= contains lacks, not '{}'", op));
}

std::optional<Value> AsLiteral(const Word& word) {
    if (word.quoted) return word.text;
    if (word.text == "true" || word.text == "false") return word.text == "true";
    // Tried before the general number, so 5 becomes an integer and 5.0 a double. SetPreference
    // picks the stored type by that difference.
    if (const std::optional<int64_t> integer = ParseInteger(word.text)) return *integer;
    if (word.IsNumber()) return word.Number();
    return std::nullopt;
}

std::optional<std::string> AsPreferenceKey(const Word& word) {
    constexpr std::string_view kPrefix = "pref:";
    // A word like pref:"two words" passes, because quoted is set just for words that begin with a
    // quote.
    if (word.quoted || !word.text.starts_with(kPrefix)) return std::nullopt;
    return word.text.substr(kPrefix.size());
}

TypePath TypePath::Parse(const Word& word) {
    // The first dot separates the type, so A.b.c gives the type A and the rest b.c, which Field
    // follows further.
    const size_t dot = word.text.find('.');
    if (dot == std::string::npos) {
        throw DriveError(fmt::format("expected Type.name, not '{}' (a text needs quotes)", word.text));
    }
    const TypeInfo* type = FindType(std::string_view(word.text).substr(0, dot));
    if (!type) throw DriveError(fmt::format("there is no type {}", word.text.substr(0, dot)));
    return {*type, word.text.substr(dot + 1)};
}

Entity& TypePath::Instance() const {
    if (!type.accepts) throw DriveError(fmt::format("{} is neither a component nor an asset", type.name));
    Entity* instance = type.isAsset ? FirstAsset(type) : FirstComponent(type);
    // Unlike the error above, this one can pass with time, so `until` goes on waiting.
    if (!instance) throw NotThereYet(fmt::format("there is no live {}", type.name));
    return *instance;
}

Place TypePath::Field() const {
    const std::string first = Split(rest, '.').front();
    // Checked before an instance is looked for, so a misspelt field fails at once instead of
    // letting `until` run out its time.
    if (!type.FindMember(first)) throw DriveError(fmt::format("{} has no field {}", type.name, first));
    const std::optional<Place> place = Place(type, &Instance()).Find(rest);
    // The first name is known to exist, so what failed lies further along the path and may change
    // while the game runs.
    if (!place) throw NotThereYet(fmt::format("{}.{} leads nowhere", type.name, rest));
    return *place;
}

}  // namespace vmag
