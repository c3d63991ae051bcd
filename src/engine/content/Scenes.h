#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace vmag {

// A scene that loads in the background.
class SceneLoad {
public:
    // While this is off the load is held at a progress of 0.9.
    bool allowActivation = true;
    float progress = 0;

    bool IsDone() const { return progress >= 1; }
};

// Scene changes. They happen at the end of a frame, the old scene dying before the new one wakes; of several requests
// in one frame the last holds. An unknown scene is logged and changes nothing.
namespace Scenes {

void Load(const std::string& name);
void Load(int buildPosition);
std::shared_ptr<SceneLoad> LoadInBackground(const std::string& name);
// Does now what the scene's first load would have to: builds it and reads its templates, tables and sounds.
void BuildAhead(const std::string& name);

// Empty, and -1, before the first scene.
const std::string& Current();
int CurrentPosition();
// The assets that the current scene's content leads to.
std::vector<Ref<Asset>> CurrentAssets();
// The scenes' names by build position, from content/scenes.yaml.
std::vector<std::string> BuildOrder();

// Raised after the old scene has died and the new one's content is loaded, before it wakes.
Event<>& OnChanging();
// Raised after the new scene has woken, before it starts.
Event<>& OnChanged();

}  // namespace Scenes
}  // namespace vmag
