/*
 * Turns the remote configuration's JSON into a landing screen in the scene. A variant is parsed,
 * its name becomes a path in the data folder, the file there is opened as a map of templates, and
 * one template is checked and then built. The checks work from lists of what is allowed, walking
 * the description before any object is made from it. Bad input ends as an empty result, with
 * content errors from reading and checking logged, so a caller has to test each step's result.
 */
#include "packages/services/screens/LandingBundle.h"

#include "backend/client/Json.h"
#include "backend/client/Redact.h"
#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "packages/services/screens/landingScreen.h"

namespace vmag {
namespace {

constexpr size_t kLongestFileName = 100;
// Has neither slash nor backslash, so a name made of these cannot lead into another folder.
constexpr std::string_view kFileNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789_-.";
// How the names of the game's own files and folders in the data folder begin.
constexpr std::string_view kOwnFiles[] = {"backend.db", "links.pipe",  "liveopsmessaging", "online",
                                          "outbox",     "preferences", "reserved-space"};

constexpr std::string_view kAllowedComponents[] = {
    "Animator", "AspectFitter",    "Button",     "ContentFitter",        "HorizontalLayout", "Image",
    "Label",    "LandingCarousel", "LayoutItem", "ScrollLandingControl", "Scroller",         "SoundCueTrigger",
    "UiClip",   "UiGroup",         "UiRect",     "VerticalLayout",       "landingScreen"};
// Compared as beginnings: an entry that ends in a dot admits every operation of that type.
constexpr std::string_view kAllowedCalls[] = {"Object.SetActive", "ScrollLandingControl.", "landingScreen."};
// With these, content could make assets of any type, set any field, or have an animation call any operation.
constexpr std::string_view kForbiddenKeys[] = {"base", "events", "set", "shared", "type"};

bool StartsWithAny(std::string_view text, std::span<const std::string_view> beginnings) {
    return std::ranges::any_of(beginnings, [text](std::string_view beginning) { return text.starts_with(beginning); });
}

bool IsAnyOf(std::string_view text, std::span<const std::string_view> choices) {
    return std::ranges::find(choices, text) != choices.end();
}

void Require(bool allowed, const Node& where) {
    if (!allowed) throw ContentError(where, "a landing screen may not use this");
}

// "./Title" passes; "../Title" and "/Title" are refused. A list of paths is checked item by item,
// and one bad path refuses the template.
void CheckStaysInside(const Node& path) {
    if (path.IsScalar())
        Require((path.text.starts_with('.') || path.text.starts_with("~/")) && !Contains(path.text, ".."), path);
    for (const Node& item : path.items) CheckStaysInside(item);
}

// Goes down through every level, so a forbidden key or a call is found however deeply it is
// nested.
void CheckEntries(const Node& node) {
    for (const Node& entry : node.items) {
        Require(!IsAnyOf(entry.key, kForbiddenKeys) && !Contains(entry.key, ".."), entry);
        if (entry.key == "call") Require(StartsWithAny(entry.text, kAllowedCalls), entry);
        if (entry.key == "target") CheckStaysInside(entry);
        CheckEntries(entry);
    }
}

// Unwraps lists first, so a list of object references counts as one reference does. References to
// assets do not count, since they name no place in the scene.
bool RefersToObjects(const TypeInfo& type) {
    return type.element ? RefersToObjects(type.element()) : type.kind == TypeInfo::Kind::Ref && !type.isAsset;
}

void CheckObject(const Blueprint& object) {
    for (const Node& component : object.components.items) {
        // Comes before the fields are looked at, because FindType's result is used below without a
        // test for null.
        Require(IsAnyOf(component.key, kAllowedComponents), component);
        CheckEntries(component);
        for (const Node& field : component.items) {
            const Member* member = FindType(component.key)->FindMember(field.key);
            // A key that is no member of the type is passed over here; this test is only about
            // where references lead.
            if (member && RefersToObjects(member->type())) CheckStaysInside(field);
        }
    }
    for (const Blueprint& child : object.children) CheckObject(child);
}

void LogRefusal(const ContentError& error) {
    Log::Warning("A landing bundle was refused: {}", Redact(error.what()));
}

}  // namespace

std::optional<RegistrationVariant> RegistrationVariant::FromJson(const std::string& text) {
    // With exceptions turned off, text that does not parse gives a discarded value, which is no
    // object and so ends as none, like an array or a number.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    std::map<std::string, std::string> members = TextMembers(json);
    // Looking up an absent key in the map adds an empty string. {"prefab_name":"Blue"} gives two
    // empty members and "Blue", and BundlePath then gives none for the empty name.
    return RegistrationVariant{members["url_android"], members["name_android"], members["prefab_name"]};
}

std::optional<std::string> RegistrationVariant::BundlePath() const {
    // Judged in lower case, so that "Outbox2" is refused for beginning like "outbox", also where
    // the file system ignores case. The path itself keeps the given spelling.
    const std::string name = ToLower(name_android);
    const bool isPlain = !name.empty() && name.size() <= kLongestFileName && !name.starts_with('.') &&
                         name.find_first_not_of(kFileNameCharacters) == std::string::npos;
    if (!isPlain || StartsWithAny(name, kOwnFiles)) return std::nullopt;
    return Application::DataFolder() + "/" + name_android;
}

std::optional<LandingBundle> LandingBundle::Open(const std::string& path) {
    try {
        // A missing file is read as empty text, which holds no map, so it ends as none without a
        // branch of its own.
        Node templates = ParseYaml(Files::Read(path).value_or(""), "landing bundle");
        if (templates.IsMap()) return LandingBundle(std::move(templates));
    } catch (const ContentError& error) {
        LogRefusal(error);
    }
    return std::nullopt;
}

Ref<Object> LandingBundle::LoadTemplate(const std::string& name) const {
    const Node* description = m_templates.Find(name);
    if (!description) return {};
    try {
        // Must come before BuildTemplate, so that a refused template never gets as far as having
        // components created.
        CheckObject(Blueprint::FromDocument(*description));
    } catch (const ContentError& error) {
        LogRefusal(error);
        return {};
    }

    // The reader logs a mistake and reads on, but half a screen could leave the player no way in.
    std::atomic<bool> hasMistakes = false;
    // Listens only while this call lasts, and has to be in place before the build starts. The flag
    // is atomic so that an error logged on another thread can set it too.
    const LogListener listener([&hasMistakes](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) hasMistakes = true;
    });
    Object& screen = Content::BuildTemplate(*description);
    // A template that builds without errors is still refused if it lacks the landing screen
    // component on its top object. The built object is then destroyed at once, or it would stay
    // behind in the scene.
    if (!hasMistakes && screen.Get<landingScreen>()) return screen;
    DestroyNow(screen);
    return {};
}

}  // namespace vmag
