/*
 * Lists the authored fields of a landscape and of its layers and set pieces, and holds the small
 * choices made for each new tile of a layer. The getters store nothing: a random one draws afresh
 * at each call, so a caller that needs the same offset, rotation or size twice must keep the
 * result.
 */
#include "game/effects/BackgroundStorage.h"

#include "engine/core/Lists.h"
#include "engine/render/Sprite.h"

namespace vmag {

void BackgroundGroup::Describe(Type<BackgroundGroup>& type) {
    type.Field("Enabled", &BackgroundGroup::Enabled);
    type.Field("AmountAtStart", &BackgroundGroup::AmountAtStart);
    type.Field("BackgroundSize", &BackgroundGroup::BackgroundSize);
    type.Field("RandomSize", &BackgroundGroup::RandomSize);
    type.Field("MinSize", &BackgroundGroup::MinSize);
    type.Field("BackgroundDepth", &BackgroundGroup::BackgroundDepth);
    type.Field("BackgroundSpeed", &BackgroundGroup::BackgroundSpeed);
    type.Field("BaseScale", &BackgroundGroup::BaseScale);
    type.Field("BackgroundOffset", &BackgroundGroup::BackgroundOffset);
    type.Field("RandomOrder", &BackgroundGroup::RandomOrder);
    type.Field("BackgroundSprites", &BackgroundGroup::BackgroundSprites);
    type.Field("BackgroundSpritesColor", &BackgroundGroup::BackgroundSpritesColor);
    type.Field("UseOffScreenOvercorrection", &BackgroundGroup::UseOffScreenOvercorrection);
    type.Field("RandomXOffset", &BackgroundGroup::RandomXOffset);
    type.Field("MinMaxXOffset", &BackgroundGroup::MinMaxXOffset);
    type.Field("RandomRotation", &BackgroundGroup::RandomRotation);
    type.Field("MinMaxRotation", &BackgroundGroup::MinMaxRotation);
    type.Field("HasChildGroup", &BackgroundGroup::HasChildGroup);
    type.Field("ChildGroup", &BackgroundGroup::ChildGroup);
    type.Field("FieldEdge", &BackgroundGroup::FieldEdge);
    type.Rule(&BackgroundGroup::Check);
}

void BackgroundGroup::Check(Problems& problems) const {
    // A disabled layer passes whatever its values are. An enabled one with a single tile, or with
    // tiles but an empty sprite list, is reported.
    if (Enabled && (AmountAtStart < 2 || BackgroundSprites.empty()))
        problems.push_back("a layer needs a sprite and two tiles");
}

// Leaves selectedBackgroundID as it is, so in fixed order the caller must store the result there
// to move on. With three sprites, 0 gives 1 and 1 gives 2, while 2 finds no index 3 and wraps to
// 0. An empty list also gives 0 in fixed order, which is then no valid index.
int BackgroundGroup::GetNextBackground() const {
    if (RandomOrder) return Random::Range(0, Count(BackgroundSprites));
    return HasIndex(BackgroundSprites, selectedBackgroundID + 1) ? selectedBackgroundID + 1 : 0;
}

Vec3 BackgroundGroup::GetOffset() const {
    return RandomXOffset ? kRight * Random::Range(MinMaxXOffset.x, MinMaxXOffset.y) : kZero;
}

Vec3 BackgroundGroup::GetRotation() const {
    return RandomRotation ? kForward * Random::Range(MinMaxRotation.x, MinMaxRotation.y) : kZero;
}

float BackgroundGroup::GetSize() const {
    // BackgroundSize is the upper end of the random range and the exact size otherwise, so MinSize
    // counts only with RandomSize.
    return RandomSize ? Random::Range(MinSize, BackgroundSize) : BackgroundSize;
}

void BackgroundSetPiece::Describe(Type<BackgroundSetPiece>& type) {
    type.Field("everyXBackgrounds", &BackgroundSetPiece::everyXBackgrounds);
    type.Field("setPieceSprite", &BackgroundSetPiece::setPieceSprite).Required();
    type.Field("setPieceSpriteColor", &BackgroundSetPiece::setPieceSpriteColor);
}

REGISTER_TYPE(BackgroundStorage);

void BackgroundStorage::Describe(Type<BackgroundStorage>& type) {
    type.Field("CameraClearColor", &BackgroundStorage::CameraClearColor);
    type.Field("Backgrounds", &BackgroundStorage::Backgrounds);
    type.Field("SetPieces", &BackgroundStorage::SetPieces);
}

}  // namespace vmag
