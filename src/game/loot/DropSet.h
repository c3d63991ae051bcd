#pragma once

#include <optional>

#include "engine/core/Curve.h"
#include "engine/core/Type.h"

namespace vmag {

// How many pickups of one kind a level should drop, and over which part of it.
struct Drop {
    // The pickup's pool tag.
    std::string Name;
    float MinDrops = 0;
    float MaxDrops = 0;
    // How far luck moves the curve along its time axis, either way.
    float MaxCurveShift = 0.3f;
    // The weights of the amounts, from MinDrops at 0 to MaxDrops at 1.
    Curve DropAmountCurve;
    // Shares of the level.
    float StartDrops = 0;
    float EndDrops = 0;
    int CapPerWave = 0;
    // The pull towards the first wave.
    float EarlyWeighting = 0;

    int DropAmount(float luck) const;
    // The share of the level between two drops; 0 without drops.
    float DropPer(float luck) const { return Ratio(StartEndPercent(), DropAmount(luck)); }
    float StartEndPercent() const { return EndDrops - StartDrops; }

    static void Describe(Type<Drop>& type);
};

struct DropSet {
    std::string FilePath;
    // Added to every luck seed.
    float LuckModifier = 0;
    Drop LevelupDrop;
    Drop WeaponDrop;
    Drop SuperDrop;
    std::vector<Drop> Drops;

    // Members that the text leaves out keep their defaults. None for a text that is no drop set.
    static std::optional<DropSet> FromJson(std::string_view text);

    static void Describe(Type<DropSet>& type);
};

// The text of content/drops/NAME.json.
class DropSetText : public Asset {
public:
    std::string text;

    static void Describe(Type<DropSetText>& type);
};

// The weight of each wave, over the length of a level.
class DropSetWeighting : public Asset {
public:
    Curve WeightingCurve;

    static void Describe(Type<DropSetWeighting>& type);
};

// A designer's draft of a drop set; the game does not read it.
class DropSetCreator : public Asset {
public:
    std::vector<std::string> AllDrops;
    DropSet CurrentDropSet;

    static void Describe(Type<DropSetCreator>& type);
};

}  // namespace vmag
