/*
 * Builds each layer's stack of tiles at the start, then moves the tiles down and puts the lowest
 * back on top when it has left the view. m_tiles keeps a list per layer, lowest first, so OnFrame
 * tests just the front tile, and new or recycled tiles go to the back. The classic path works in
 * world space and can tie a companion layer to its parent; the queued path places tiles in the
 * owner's local space, which FitToScreen scales. ChooseForStage has to run before anything calls
 * Layers, as it settles which landscape supplies them.
 */
#include "game/effects/BackgroundScroller.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/ScrollingTextures.h"
#include "game/levels/LevelLoader.h"
#include "game/player/PlayerController.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

// Tiles overlap by this much, so that no seam opens between them.
constexpr float kOverlap = 0.025f;
constexpr float kPlayPlaneDistance = 10;

void Dress(SpriteRenderer& tile, const BackgroundGroup& group) {
    tile.sprite = group.BackgroundSprites.at(group.selectedBackgroundID);
    tile.color = group.BackgroundSpritesColor;
}

}  // namespace

REGISTER_TYPE(BackgroundScroller);

void BackgroundScroller::Describe(Type<BackgroundScroller>& type) {
    type.Field("useNewImplementation", &BackgroundScroller::useNewImplementation);
    type.Field("BackgroundToLoad", &BackgroundScroller::BackgroundToLoad);
    type.Field("allBackgrounds", &BackgroundScroller::allBackgrounds);
    type.Field("allTrailMaterials", &BackgroundScroller::allTrailMaterials);
    type.Field("trailObject", &BackgroundScroller::trailObject);
    type.Field("useTrail", &BackgroundScroller::useTrail);
    type.Field("DefaultTemplate", &BackgroundScroller::DefaultTemplate).Required();
    type.Field("CenterPos", &BackgroundScroller::CenterPos);
    type.Field("MinMaxCameraWidth", &BackgroundScroller::MinMaxCameraWidth);
    type.Field("MinMaxCameraScale", &BackgroundScroller::MinMaxCameraScale);
    type.Field("BaseCameraClearColor", &BackgroundScroller::BaseCameraClearColor);
    type.Field("Backgrounds", &BackgroundScroller::Backgrounds);
    type.State("SpeedMultiplier", &BackgroundScroller::SpeedMultiplier);
    type.Operation("SlowBackground", &BackgroundScroller::SlowBackground);
}

void BackgroundScroller::OnStart() {
    ChooseForStage();
    if (!useTrail && trailObject) trailObject->Owner().SetActive(false);
    if (const auto camera = Camera::Main()) {
        camera->backgroundColor = BackgroundToLoad ? BackgroundToLoad->CameraClearColor : BaseCameraClearColor;
    }
    if (BackgroundToLoad) {
        // The queue holds copies, so drawing intervals and rotating it leave the landscape's own
        // list alone.
        for (const BackgroundSetPiece& piece : BackgroundToLoad->SetPieces)
            SetPieces.emplace_back(piece).SetNextSetPiece();
    }
    if (useNewImplementation) FitToScreen();

    m_tiles.resize(Layers().size());
    m_edges.resize(Layers().size());
    for (int layer = 0; layer < Count(Layers()); ++layer) {
        BackgroundGroup& group = Layers()[layer];
        const bool alongEdge = group.FieldEdge != BackgroundGroup::FieldSide::None && !useNewImplementation;
        // Without an edge to follow, the layer gets no tiles of its own, and OnFrame skips a layer
        // that is empty.
        if (alongEdge && !(m_edges[layer] = FieldEdgeOf(group))) continue;
        for (int i = 0; group.Enabled && i < group.AmountAtStart; ++i) {
            group.selectedBackgroundID = group.GetNextBackground();
            useNewImplementation ? CreateBackground(layer, i) : CreateClassicTile(layer, i);
        }
    }
}

void BackgroundScroller::ChooseForStage() {
    const Ref<LevelStage> stage = LevelLoader::SelectedStage();
    if (!stage || allBackgrounds.empty()) return;
    // With 3 landscapes, stage 4 takes index 1. Trail materials do not wrap: a stage beyond their
    // list keeps the trail's present material.
    BackgroundToLoad = allBackgrounds.at(stage->StageNumber % Count(allBackgrounds));
    if (trailObject && HasIndex(allTrailMaterials, stage->StageNumber))
        trailObject->SetNewMaterial(allTrailMaterials[stage->StageNumber]);
}

void BackgroundScroller::FitToScreen() {
    GameManager& game = *GameManager::Instance;
    game.SetBounds();
    const float width = game.XBounds.y - game.XBounds.x;
    Owner().SetLocalScale(Vec3(MinMaxCameraScale.LerpValue(MinMaxCameraWidth.NormalizedValue(width))));
}

void BackgroundScroller::OnFrame() {
    for (int layer = 0; layer < Count(m_tiles); ++layer) {
        const BackgroundGroup& group = Layers()[layer];
        if (!group.Enabled || m_tiles[layer].empty()) continue;

        const Vec3 moveVector = -kUp * group.BackgroundSpeed * SpeedMultiplier * Clock::Delta();
        // A companion moves with its parent even when its own group is not enabled, which keeps
        // the pair together.
        for (const int moving : {layer, CompanionOf(group)}) {
            if (moving < 0) continue;
            for (const Ref<SpriteRenderer>& tile : m_tiles[moving]) tile->Owner().Move(moveVector);
        }

        const Object& lowest = m_tiles[layer].front()->Owner();
        if (useNewImplementation) {
            if (IsOffScreen(lowest, group.UseOffScreenOvercorrection)) ReQueueBackground(layer);
        } else if (CheckIfOffScreen(lowest.LocalScale().x, lowest.Position() - CenterPos)) {
            RecycleClassicTile(layer);
        }
    }
}

Routine BackgroundScroller::Ramp(float toSpeed, float slowSpeed) {
    const float from = SpeedMultiplier;
    // Progress runs from 0 to 1 by game time: a slowSpeed of 2 takes half a second. It must be
    // above 0, or the loop does not end. Starting from the present speed lets a new ramp take over
    // from an unfinished one without a jump.
    for (float slowTimer = 0; slowTimer < 1;) {
        slowTimer += Clock::Delta() * slowSpeed;
        SpeedMultiplier = Lerp(from, toSpeed, slowTimer);
        co_await EndOfFrame();
    }
}

Object& BackgroundScroller::AddTile(int layer) {
    const Ref<SpriteRenderer> tile = Spawn(DefaultTemplate->Owner(), Owner()).Get<SpriteRenderer>();
    Dress(*tile, Layers()[layer]);
    // Deeper layers get a lower order: a depth of 0.25 gives -2.5, floored to -3.
    tile->order = FloorToInt(Layers()[layer].BackgroundDepth * -10);
    m_tiles[layer].push_back(tile);
    return tile->Owner();
}

SpriteRenderer& BackgroundScroller::TakeLowest(int layer) {
    Tiles& tiles = m_tiles[layer];
    // The list must not be empty. Only the references change places, so the tile keeps its
    // position until the caller moves it.
    std::rotate(tiles.begin(), tiles.begin() + 1, tiles.end());
    return *tiles.back();
}

// -1 for none.
int BackgroundScroller::CompanionOf(const BackgroundGroup& group) {
    return !useNewImplementation && group.HasChildGroup && HasIndex(Layers(), group.ChildGroup) ? group.ChildGroup : -1;
}

std::optional<float> BackgroundScroller::FieldEdgeOf(const BackgroundGroup& group) const {
    const Ref<Camera> camera = Camera::Main();
    const Ref<PlayerController> steering = Find<PlayerController>();
    if (!camera || !steering || steering->xLimitsMaxHalfWidth <= 0) return std::nullopt;
    const bool left = group.FieldEdge == BackgroundGroup::FieldSide::Left;
    const float edge = left ? -steering->xLimitsMaxHalfWidth : steering->xLimitsMaxHalfWidth;
    const float side = camera->ViewportToWorld({left ? 0.f : 1.f, 0.5f, kPlayPlaneDistance}).x;
    // A screen side at or inside the field's edge means that nothing beyond the field shows. With
    // the left edge at -4, a side at -3 gives none, while one at -6 goes on.
    if (left ? side >= edge : side <= edge) return std::nullopt;
    // Seen from the camera, the edge in the play plane lies that much further out at the tile's depth.
    const Vec3 eye = camera->Position();
    const float depth = CenterPos.z + group.BackgroundOffset.z + group.BackgroundDepth - eye.z;
    // With the eye at x 0, the edge at 4 and the tile 20 away, 4 * 20 / 10 puts it at 8.
    return eye.x + (edge - eye.x) * depth / kPlayPlaneDistance;
}

void BackgroundScroller::CreateClassicTile(int layer, int index) {
    const BackgroundGroup& group = Layers()[layer];
    AddTile(layer);
    if (const int companion = CompanionOf(group); companion >= 0) {
        // The pair shares a sprite index, so the companion's list needs an entry for every index
        // its parent can select.
        Layers()[companion].selectedBackgroundID = group.selectedBackgroundID;
        AddTile(companion);
    }
    PlaceClassicTile(layer, group.BackgroundSize * index);
}

void BackgroundScroller::RecycleClassicTile(int layer) {
    // Looked up before TakeLowest, after which the back is the recycled tile itself. Both lists
    // rotate together, so their last tiles remain a pair.
    const Object& top = m_tiles[layer].back()->Owner();
    TakeLowest(layer);
    if (const int companion = CompanionOf(Layers()[layer]); companion >= 0) TakeLowest(companion);
    PlaceClassicTile(layer, top.Position().y - CenterPos.y + top.LocalScale().y);
}

// Places the layer's last tile that far above the centre, and its companion with it.
void BackgroundScroller::PlaceClassicTile(int layer, float height) {
    const BackgroundGroup& group = Layers()[layer];
    Object& tile = m_tiles[layer].back()->Owner();
    Vec3 anchor = CenterPos + group.BackgroundOffset;
    // The edge replaces CenterPos.x, while the group's own x offset still applies.
    if (m_edges[layer]) anchor.x = *m_edges[layer] + group.BackgroundOffset.x;
    tile.SetPosition(anchor + group.GetOffset() + Vec3(0, height - kOverlap, group.BackgroundDepth));
    tile.SetLocalScale(group.BaseScale * group.GetSize());
    tile.SetEuler(group.GetRotation());

    if (const int companion = CompanionOf(group); companion >= 0) {
        Object& twin = m_tiles[companion].back()->Owner();
        twin.SetPosition(tile.Position() + Layers()[companion].BackgroundOffset);
        twin.SetLocalScale(tile.LocalScale());
        twin.SetRotation(tile.Rotation());
    }
}

void BackgroundScroller::CreateBackground(int layer, int bgCounter) {
    const BackgroundGroup& group = Layers()[layer];
    Object& tile = AddTile(layer);
    tile.SetLocalScale(group.BaseScale * group.GetSize());
    const float height = tile.LocalScale().y * bgCounter - kOverlap;
    tile.SetLocalPosition(CenterPos + group.BackgroundOffset + Vec3(0, height, group.BackgroundDepth));
}

bool BackgroundScroller::IsOffScreen(const Object& tile, bool useOverCorrection) {
    // With the lower bound at -5 and a height of 8, a tile is out below -13, or below -15 with the
    // overcorrection.
    return tile.Position().y + (useOverCorrection ? 1.25f : 1) * tile.LocalScale().y < GameManager::Instance->YBounds.x;
}

void BackgroundScroller::ReQueueBackground(int layer) {
    BackgroundGroup& group = Layers()[layer];
    // Copied before the list rotates. With the top at 20 and a new height of 5, the tile lands at
    // 24.975.
    const Vec3 top = m_tiles[layer].back()->Owner().LocalPosition();
    SpriteRenderer& tile = TakeLowest(layer);
    group.selectedBackgroundID = group.GetNextBackground();
    const Vec3 scale = group.BaseScale * group.GetSize();
    tile.Owner().SetLocalScale(scale);
    tile.Owner().SetLocalPosition(top + kUp * (scale.y - kOverlap));

    // The front set piece lends its sprite, draws its next interval and goes to the end of the
    // queue. The group's sprite id has already moved on, so the sprite it chose is passed over.
    if (IsSetPiece()) {
        backgroundCounter = 0;
        tile.sprite = SetPieces.front().setPieceSprite;
        tile.color = SetPieces.front().setPieceSpriteColor;
        SetPieces.front().SetNextSetPiece();
        std::rotate(SetPieces.begin(), SetPieces.begin() + 1, SetPieces.end());
    } else {
        Dress(tile, group);
    }
    ++backgroundCounter;
}

bool BackgroundScroller::IsSetPiece() const {
    const int interval = SetPieces.empty() ? 0 : SetPieces.front().nextSetPiece;
    // The tests for 0 keep a set piece from coming first and prevent a division by zero. The
    // counter is shared by all layers. With an interval of 4, the first piece follows 4 plain
    // tiles; ReQueueBackground then leaves the counter at 1, so with the same interval the next
    // follows 3.
    return backgroundCounter != 0 && interval != 0 && backgroundCounter % interval == 0;
}

}  // namespace vmag
