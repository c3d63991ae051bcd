#pragma once

#include "engine/physics/Physics.h"
#include "game/weapons/VMagWeapon.h"

namespace vmag {

class LineRenderer;
class Material;

// A gun that holds a beam from each muzzle of its level, and burns what they touch at every tick.
class VMagLaserWeapon : public VMagWeapon {
public:
    struct LaserInfo {
        float damageRatio = 0;
        std::vector<Ref<Object>> shootingPoints;
        float laserWidth = 0;

        static void Describe(Type<LaserInfo>& type);
    };

    Ref<Material> defaultLaserMaterial;
    float damageTick = 0.3f;
    float laserRange = 10;
    // A piercing beam loses this factor at each enemy it passes.
    bool isPiercing = false;
    float piercingFactor = 0.7f;
    // The damage grows between these two as the beam stays on an enemy.
    float minDamageScale = 0.3f;
    float maxDamageScale = 1.5f;
    float timeToReachMax = 2;
    // From level 1.
    std::vector<LaserInfo> laserInfos;
    LaserInfo superLaserInfo;
    // One for each muzzle of the widest level. An end shows while its beam touches an enemy.
    std::vector<Ref<LineRenderer>> laserLines;
    std::vector<Ref<Object>> laserEnds;

    void UpdateWeaponState() override;
    void ShootFire();

    static void Describe(Type<VMagLaserWeapon>& type);

private:
    // Late, so that the beams leave from where the machine has got to.
    void OnLateFrame() override;
    void LaserBeamRenderer();
    void LaserDamageTickCheck();
    void SetLaserActive(bool active);
    void Burn(Collider& target, int amount);
    void Check(Problems& problems) const;

    LaserInfo currentActivedLaserInfo;
    // For each beam, the enemies that it reaches, nearest first.
    std::vector<std::vector<CastHit>> laserHits;
};

}  // namespace vmag
