/*
 * Keeps one dormant original of each scene and switches between scenes by copying it. Load and
 * LoadInBackground only note a request in g_state; ApplyRequests carries it out in the SceneLoad
 * phase, through ChangeTo. The Reset phase drops the requests and the originals together.
 */
#include "engine/content/Scenes.h"

#include <map>

#include "engine/content/Content.h"
#include "engine/content/Documents.h"
#include "engine/content/Reach.h"
#include "engine/scene/Copy.h"
#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

constexpr float kHeldProgress = 0.9f;

struct State {
    std::string current;
    std::string requested;
    std::string inBackground;
    std::shared_ptr<SceneLoad> backgroundLoad;
    std::map<std::string, Ref<Object>> built;
} g_state;

bool Exists(const std::string& name) {
    if (Documents::Find("scenes/" + name)) return true;
    Log::Error("there is no scene \"{}\"", name);
    return false;
}

// A scene is built once, and copied for every load.
Object& Original(const std::string& name) {
    // The name must have passed Exists, since the result of Find is dereferenced. The reference
    // stays valid if building adds other scenes, as a std::map does not move its entries.
    Ref<Object>& original = g_state.built[name];
    if (!original) original = Content::BuildScene(*Documents::Find("scenes/" + name));
    return *original;
}

void ChangeTo(const std::string& name) {
    Lifecycle::DestroyScene(false);
    g_state.current = name;
    // Copied under the template holder, so that the new scene stays dormant while OnChanging is
    // raised, until Unpack.
    Object& copy = CopyDormant(Original(name), Lifecycle::TemplateHolder());
    Scenes::OnChanging().Raise();
    Lifecycle::Unpack(copy);
    Scenes::OnChanged().Raise();
}

void AdvanceBackgroundLoad() {
    if (!g_state.backgroundLoad || !Documents::ParseAhead().IsDone()) return;
    SceneLoad& load = *g_state.backgroundLoad;
    // Building and activating take separate frames: one call goes from 0 to 0.9, and a later one
    // to 1.
    if (load.progress < kHeldProgress) {
        Original(g_state.inBackground);
        load.progress = kHeldProgress;
    } else if (load.allowActivation) {
        load.progress = 1;
        g_state.requested = g_state.inBackground;
    }
}

void ApplyRequests() {
    // A direct request goes first, and the reset below then abandons the background load, whose
    // progress no longer moves.
    if (g_state.requested.empty()) AdvanceBackgroundLoad();
    if (g_state.requested.empty()) return;
    g_state.backgroundLoad.reset();
    // The request is taken out before the change, so a Load made by a listener during it is kept
    // for the next frame.
    ChangeTo(std::exchange(g_state.requested, {}));
}

const FrameSystem kLoading{Phase::SceneLoad, ApplyRequests};
const FrameSystem kResetting{Phase::Reset, [] { g_state = {}; }};

}  // namespace

void Scenes::Load(const std::string& name) {
    if (Exists(name)) g_state.requested = name;
}

void Scenes::Load(int buildPosition) {
    const std::vector<std::string> order = BuildOrder();
    if (!HasIndex(order, buildPosition)) return Log::Error("there is no scene at build position {}", buildPosition);
    Load(order[buildPosition]);
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    // For an unknown scene the caller still gets a load, which stays at 0.
    if (Exists(name)) {
        g_state.inBackground = name;
        g_state.backgroundLoad = load;
        Documents::ParseAhead();
    }
    return load;
}

void Scenes::BuildAhead(const std::string& name) {
    if (Exists(name)) Original(name);
}

std::vector<Ref<Asset>> Scenes::CurrentAssets() {
    return g_state.current.empty() ? std::vector<Ref<Asset>>() : AssetsInReach(Original(g_state.current));
}

const std::string& Scenes::Current() {
    return g_state.current;
}
int Scenes::CurrentPosition() {
    return IndexOf(BuildOrder(), g_state.current);
}

std::vector<std::string> Scenes::BuildOrder() {
    std::vector<std::string> names;
    if (const Node* order = Documents::Find("scenes")) {
        for (const Node& entry : order->items) names.push_back(entry.text);
    }
    return names;
}

Event<>& Scenes::OnChanging() {
    static Event<> event;
    return event;
}

Event<>& Scenes::OnChanged() {
    static Event<> event;
    return event;
}

}  // namespace vmag
