#pragma once

#include "engine/scene/Component.h"
#include "game/common/MinMaxFloat.h"

namespace vmag {

// A decoration that sticks to a side of the background object it is on.
class BackgroundCustomPiece : public Component {
public:
    bool StickToLeftSide = false;
    bool StickToRightSide = false;
    MinMaxFloat SideOffset;

    static void Describe(Type<BackgroundCustomPiece>& type);

private:
    void OnEnable() override;
};

// Scatters some of its decorations over its points, on each side, when it starts.
class BackgroundCustomObject : public Component {
public:
    std::vector<Ref<Object>> pointsLeft;
    std::vector<Ref<Object>> pointsRight;
    int maxPiecesLeft = 1;
    int maxPiecesRight = 1;
    std::vector<Ref<BackgroundCustomPiece>> potentialPiecesLeft;
    std::vector<Ref<BackgroundCustomPiece>> potentialPiecesRight;

    const std::vector<Ref<Object>>& PointsLeft() const { return pointsLeft; }
    const std::vector<Ref<Object>>& PointsRight() const { return pointsRight; }
    void SetupPieces();
    // Hides them all.
    void ResetAllPieces();

    static void Describe(Type<BackgroundCustomObject>& type);

private:
    void OnStart() override { SetupPieces(); }
    static void SetupSide(std::vector<Ref<BackgroundCustomPiece>> pieces, std::vector<Ref<Object>> points, int maximum);
};

}  // namespace vmag
