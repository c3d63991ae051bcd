/*
 * Converts between JSON text and the records of the inbox and the placements. Each record has an
 * EachField overload that hands its keys and fields to a visitor. Read and Write both walk these
 * lists and call themselves for nested records and lists, so one line there serves both
 * directions, and a field without a line is neither read nor written. ReadDocument is the way in
 * for the readers, and Serialize is the last step of the writer.
 */
#include "packages/messaging/WireFormats.h"

#include <climits>

#include "backend/client/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Type.h"

namespace vmag {
namespace {

// Unlike the ordered kind, this one never copies while it parses, so deep nesting cannot exhaust the stack.
using Document = nlohmann::json;

// Matches a record, const or not.
template <class R, class Record>
concept Is = std::same_as<std::remove_const_t<R>, Record>;

// These list the keys of each record, in the order in which they are written.
void EachField(Is<Condition> auto& r, auto&& field) {
    // Keys are matched exactly and unknown ones are skipped in silence, so after renaming a key
    // here, documents with the former key leave the field at its default.
    field("constant_int", r.constant_int);
    field("constant1_int", r.constant1_int);
    field("constant_string", r.constant_string);
    field("type", r.type);
    field("value", r.value);
    field("cooldown_type", r.cooldown_type);
}

void EachField(Is<RichInboxIndexEntry> auto& r, auto&& field) {
    field("group", r.group);
    field("version", r.version);
    field("status", r.status);
    field("filename", r.filename);
}

void EachField(Is<ConditionalValue> auto& r, auto&& field) {
    field("post", r.post);
    field("conditions", r.conditions);
}

void EachField(Is<ConditionalPosts> auto& r, auto&& field) {
    field("conditionalValues", r.conditionalValues);
}

void EachField(Is<RichInboxIndex> auto& r, auto&& field) {
    field("indexVersion", r.indexVersion);
    field("baseUrl", r.baseUrl);
    field("posts", r.posts);
    field("posts2", r.posts2);
}

void EachField(Is<PostTranslation> auto& r, auto&& field) {
    // The click handler is not data and has no line, so a post that was read from text has to be
    // given one before Blocks() is first called.
    field("languageCode", r.languageCode);
    field("languageName", r.languageName);
    field("subject", r.subject);
    field("body", r.body);
    field("imageUrls", r.imageUrls);
    field("handleOpenUrl", r.handleOpenUrl);
}

void EachField(Is<RichInboxPost> auto& r, auto&& field) {
    field("id", r.id);
    field("sourceUrl", r.sourceUrl);
    field("group", r.group);
    field("version", r.version);
    field("status", r.status);
    field("title", r.title);
    field("isRead", r.isRead);
    field("createdOn", r.createdOn);
    field("updatedOn", r.updatedOn);
    field("startDatetime", r.startDatetime);
    field("endDatetime", r.endDatetime);
    field("sortOrder", r.sortOrder);
    field("thumbnailUrl", r.thumbnailUrl);
    field("platforms", r.platforms);
    field("categories", r.categories);
    field("gameVersion", r.gameVersion);
    field("rating", r.rating);
    field("isFilteredByCountries", r.isFilteredByCountries);
    field("filteringCountries", r.filteringCountries);
    field("isFilteredByLanguages", r.isFilteredByLanguages);
    field("translations", r.translations);
}

void EachField(Is<Placement::Content> auto& r, auto&& field) {
    field("url", r.url);
    field("click_url", r.click_url);
    field("type", r.type);
}

void EachField(Is<Placement> auto& r, auto&& field) {
    field("id", r.id);
    field("conditions", r.conditions);
    field("content", r.content);
}

void EachField(Is<ZRKPlacement> auto& r, auto&& field) {
    field("version", r.version);
    field("placements", r.placements);
}

void EachField(Is<GameInfo> auto& r, auto&& field) {
    field("id", r.id);
    field("android", r.android);
    field("ios", r.ios);
}

template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

// The key only serves the message, as in "version is not a 32-bit integer". For a nested field it
// is the innermost key, not the whole path.
void Expect(bool holds, const char* key, const char* kind) {
    if (!holds) throw std::runtime_error(fmt::format("{} is not {}", key, kind));
}

int ReadInt(const Document& json, const char* key) {
    // The range is tested as a double, which holds both limits exactly, before the value is
    // narrowed: 3000000000 throws here instead of turning into -1294967296. A number written as
    // 1.0 is no integer to the library and throws as well.
    Expect(json.is_number_integer() && json.get<double>() >= INT_MIN && json.get<double>() <= INT_MAX, key,
           "a 32-bit integer");
    return json.get<int>();
}

// A name that this version does not know reads as `none`, so that it does not cost the whole document.
template <class Enum>
Enum ReadEnum(const Document& json, const char* key) {
    // A value that is not text must be an integer and is taken directly as the enum's value; a
    // name is looked up in lower case.
    if (!json.is_string()) return static_cast<Enum>(ReadInt(json, key));
    Enum value = Enum::none;
    const std::string name = json.get<std::string>();
    if (!TypeOf<Enum>().set(&value, ToLower(name))) Log::Warning("[ZRK+] Unknown condition {}: {}", key, name);
    return value;
}

template <class T>
void Read(const Document& json, const char* key, T& out) {
    if (json.is_null()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        Expect(json.is_string(), key, "a text");
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        Expect(json.is_boolean(), key, "true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::optional<int>>) {
        out = ReadInt(json, key);
    } else if constexpr (std::is_enum_v<T>) {
        out = ReadEnum<T>(json, key);
    } else if constexpr (kIsList<T>) {
        Expect(json.is_array(), key, "a list");
        // The element is added before it is read, so a null in the list leaves a default one:
        // ["a", null] gives "a" and an empty text. Elements are appended, so the list must start
        // out empty. An error in an element names the list's key.
        for (const Document& element : json) Read(element, key, out.emplace_back());
    } else {
        Expect(json.is_object(), key, "an object");
        EachField(out, [&](const char* name, auto& field) {
            if (const auto member = json.find(name); member != json.end()) Read(*member, name, field);
        });
    }
}

template <class T>
Json Write(const T& value) {
    // No branch fits an enum or an optional number, so a record with such a field does not compile
    // here until one is added. A post and its translations have neither.
    if constexpr (kIsList<T>) {
        Json list = Json::array();
        for (const auto& element : value) list.push_back(Write(element));
        return list;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else {
        Json object = Json::object();
        EachField(value, [&](const char* name, const auto& field) { object[name] = Write(field); });
        return object;
    }
}

template <class T>
std::optional<T> ReadDocument(const std::string& text) {
    // The parser throws for empty text, so blank text is made a null document first, and both end
    // as none. An empty list is not null: "[]" gives ReadGames a list without elements.
    const Document json = Trim(text).empty() ? Document() : Document::parse(text);
    if (json.is_null()) return std::nullopt;
    T record;
    Read(json, "the document", record);
    return record;
}

}  // namespace

std::optional<RichInboxIndex> WireFormats::ReadIndex(const std::string& text) {
    return ReadDocument<RichInboxIndex>(text);
}

std::optional<RichInboxPost> WireFormats::ReadPost(const std::string& text) {
    return ReadDocument<RichInboxPost>(text);
}

std::optional<ZRKPlacement> WireFormats::ReadPlacements(const std::string& text) {
    return ReadDocument<ZRKPlacement>(text);
}

std::optional<std::vector<GameInfo>> WireFormats::ReadGames(const std::string& text) {
    return ReadDocument<std::vector<GameInfo>>(text);
}

std::string WireFormats::WritePost(const RichInboxPost& post) {
    // Fields at their defaults are written as well, since Write skips none.
    return Serialize(Write(post));
}

}  // namespace vmag
