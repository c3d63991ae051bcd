#pragma once

#include "engine/core/Type.h"
#include "game/common/MinMaxFloat.h"

namespace vmag {

class Sprite;

// One layer of the scrolling ground. Its tiles are stacked by their scale, so draw a tile one unit high.
struct BackgroundGroup {
    bool Enabled = true;
    int AmountAtStart = 0;
    float BackgroundSize = 0;
    bool RandomSize = false;
    float MinSize = 0;
    // Also gives the sorting order, ten to the unit with the nearer on top.
    float BackgroundDepth = 0;
    float BackgroundSpeed = 0;
    Vec3 BaseScale = kOne;
    Vec3 BackgroundOffset;
    bool RandomOrder = false;
    std::vector<Ref<Sprite>> BackgroundSprites;
    Color BackgroundSpritesColor;

    // Queued mode only.
    bool UseOffScreenOvercorrection = false;

    // Classic mode only. The layer at `ChildGroup`, itself not enabled, follows this one tile for tile.
    bool RandomXOffset = false;
    Vec2 MinMaxXOffset;
    bool RandomRotation = false;
    Vec2 MinMaxRotation;
    bool HasChildGroup = false;
    int ChildGroup = 0;
    // A layer that lines one side of the field that the machine steers in, on a screen that shows more than that
    // field, and is left out on any other. Its tiles' pivots lie on the field's edge as seen from the camera at their
    // depth, moved by the offset, so draw the edge through the pivot.
    enum class FieldSide { None, Left, Right };
    FieldSide FieldEdge = FieldSide::None;

    int selectedBackgroundID = 0;

    int GetNextBackground() const;
    Vec3 GetOffset() const;
    Vec3 GetRotation() const;
    float GetSize() const;

    void Check(Problems& problems) const;
    static void Describe(Type<BackgroundGroup>& type);
};

// A special tile that the queued mode slips in now and then.
struct BackgroundSetPiece {
    MinMaxFloat everyXBackgrounds;
    Ref<Sprite> setPieceSprite;
    Color setPieceSpriteColor;
    int nextSetPiece = 0;

    void SetNextSetPiece() { nextSetPiece = everyXBackgrounds.RandomValueInt(); }

    static void Describe(Type<BackgroundSetPiece>& type);
};

// A landscape.
class BackgroundStorage : public Asset {
public:
    Color CameraClearColor;
    std::vector<BackgroundGroup> Backgrounds;
    std::vector<BackgroundSetPiece> SetPieces;

    static void Describe(Type<BackgroundStorage>& type);
};

}  // namespace vmag
