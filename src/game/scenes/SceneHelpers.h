#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Scene changes for buttons to call.
class SceneHelper : public Component {
public:
    void ToMainMenu();
    void LoadScene(const std::string& name);

    static void Describe(Type<SceneHelper>& type);
};

class SceneLoader : public Component {
public:
    std::string sceneName;

    void LoadScene();

    static void Describe(Type<SceneLoader>& type);

private:
    void OnWake() override { Log::Info("{} leads to {}", Owner().LogName(), sceneName); }
};

// These two keep their object across scene loads: from its start, and from the moment it is enabled.
class DoNotDestroyOnLoad : public Component {
    void OnStart() override { KeepAcrossScenes(Owner()); }
};

class NoDestroyOnLoad : public Component {
    void OnEnable() override { KeepAcrossScenes(Owner()); }
};

}  // namespace vmag
