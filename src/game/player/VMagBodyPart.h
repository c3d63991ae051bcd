#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class AudioClip;
class Sprite;
class SpriteRenderer;

// One segment of the body. It can roll through its turrets like a slot machine and mount the one it stops on.
class VMagBodyPart : public Component {
public:
    Vec3 BodyPartOffset;
    std::vector<Ref<Object>> turretTemplates;
    // One for each template.
    std::vector<Ref<Sprite>> turretIconList;
    Ref<SpriteRenderer> iconSprite;
    PoolTag<EffectPooler> startSelectionParticle;
    PoolTag<EffectPooler> endSelectionParticle;
    Ref<AudioClip> rollingClip;
    // The icon changes `frequency` times in `selectDelay` seconds.
    int frequency = 5;
    float selectDelay = 2;
    float iconStayTime = 1;

    void StartInstallTurret();
    void InstallTurret();
    // Cuts a running install short; the turret fires at once.
    void SpawnTurrentImmediately();

    static void Describe(Type<VMagBodyPart>& type);

private:
    void OnFrame() override;
    void Roll();
    void ShowIcon(int index);
    void ShowEffect(const std::string& tag) const;
    void MountTurret(bool firing);

    bool isInstalling = false;
    bool isDisappearing = false;
    int frequencyCount = 1;
    float selectTimer = 0;
    float iconStayTimer = 0;
    int selectedNum = 0;
};

}  // namespace vmag
