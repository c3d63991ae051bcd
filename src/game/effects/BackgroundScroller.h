#pragma once

#include <deque>

#include "engine/scene/Component.h"
#include "game/effects/BackgroundStorage.h"

namespace vmag {

class Material;
class SpriteRenderer;
class WorldPointsToLine;

// The endless battlefield: layers of tiles that slide down and are put back on top when they have left the screen.
// The classic mode scatters and turns its tiles; the queued mode changes their sprites and places set pieces.
class BackgroundScroller : public Component {
public:
    bool useNewImplementation = false;
    Ref<BackgroundStorage> BackgroundToLoad;
    // The stages take these in turn.
    std::vector<Ref<BackgroundStorage>> allBackgrounds;
    // By stage number.
    std::vector<Ref<Material>> allTrailMaterials;
    Ref<WorldPointsToLine> trailObject;
    bool useTrail = true;
    Ref<SpriteRenderer> DefaultTemplate;
    Vec3 CenterPos;
    // The queued mode scales the strip by where the play area's width lies in its range.
    MinMaxFloat MinMaxCameraWidth;
    MinMaxFloat MinMaxCameraScale{1, 1};
    // For a scene without a landscape asset.
    Color BaseCameraClearColor;
    std::vector<BackgroundGroup> Backgrounds;

    float SpeedMultiplier = 1;

    // Ramps the speed over 1 / slowSpeed seconds of game time.
    void SlowBackground(float toSpeed, float slowSpeed) { Restart(m_ramp, Ramp(toSpeed, slowSpeed)); }
    static bool CheckIfOffScreen(float scale, Vec3 pos) { return pos.y < -3 - scale; }

    static void Describe(Type<BackgroundScroller>& type);

private:
    // Lowest first.
    using Tiles = std::deque<Ref<SpriteRenderer>>;

    void OnStart() override;
    void OnFrame() override;
    // A landscape's own records, so that its sprites go on in turn from one level to the next.
    std::vector<BackgroundGroup>& Layers() { return BackgroundToLoad ? BackgroundToLoad->Backgrounds : Backgrounds; }
    void ChooseForStage();
    void FitToScreen();
    Routine Ramp(float toSpeed, float slowSpeed);

    Object& AddTile(int layer);
    // Moves a layer's lowest tile to the end of its list.
    SpriteRenderer& TakeLowest(int layer);
    int CompanionOf(const BackgroundGroup& group);

    // Where a layer along the field's edge puts its tiles across; none where the screen shows no more than the field.
    std::optional<float> FieldEdgeOf(const BackgroundGroup& group) const;
    void CreateClassicTile(int layer, int index);
    void RecycleClassicTile(int layer);
    void PlaceClassicTile(int layer, float height);

    void CreateBackground(int layer, int bgCounter);
    static bool IsOffScreen(const Object& tile, bool useOverCorrection);
    void ReQueueBackground(int layer);
    bool IsSetPiece() const;

    // By layer.
    std::vector<Tiles> m_tiles;
    std::vector<std::optional<float>> m_edges;
    std::deque<BackgroundSetPiece> SetPieces;
    int backgroundCounter = 0;
    RoutineHandle m_ramp;
};

}  // namespace vmag
