/*
 * Picks random decorations for the two sides of a background object and shows each at a random
 * point of its side. A piece's own OnEnable then shifts it, so activating a piece is the last step
 * of placing it.
 */
#include "game/effects/BackgroundCustomObject.h"

namespace vmag {

REGISTER_TYPE(BackgroundCustomPiece);

void BackgroundCustomPiece::Describe(Type<BackgroundCustomPiece>& type) {
    type.Field("StickToLeftSide", &BackgroundCustomPiece::StickToLeftSide);
    type.Field("StickToRightSide", &BackgroundCustomPiece::StickToRightSide);
    type.Field("SideOffset", &BackgroundCustomPiece::SideOffset);
}

void BackgroundCustomPiece::OnEnable() {
    Vec3 position = Owner().LocalPosition();
    // Half a unit in the parent's space, so it scales with the parent; left wins when both flags
    // are set. With neither, x stays where the piece was put and only the offset is added.
    if (StickToLeftSide || StickToRightSide) position.x = StickToLeftSide ? -0.5f : 0.5f;
    Owner().SetLocalPosition(position + kRight * SideOffset.RandomValue());
}

REGISTER_TYPE(BackgroundCustomObject);

void BackgroundCustomObject::Describe(Type<BackgroundCustomObject>& type) {
    type.Field("pointsLeft", &BackgroundCustomObject::pointsLeft);
    type.Field("pointsRight", &BackgroundCustomObject::pointsRight);
    type.Field("maxPiecesLeft", &BackgroundCustomObject::maxPiecesLeft);
    type.Field("maxPiecesRight", &BackgroundCustomObject::maxPiecesRight);
    type.Field("potentialPiecesLeft", &BackgroundCustomObject::potentialPiecesLeft);
    type.Field("potentialPiecesRight", &BackgroundCustomObject::potentialPiecesRight);
    type.Operation("SetupPieces", &BackgroundCustomObject::SetupPieces);
    type.Operation("ResetAllPieces", &BackgroundCustomObject::ResetAllPieces);
}

void BackgroundCustomObject::ResetAllPieces() {
    for (const auto* side : {&potentialPiecesLeft, &potentialPiecesRight}) {
        for (const Ref<BackgroundCustomPiece>& piece : *side) piece->Owner().SetActive(false);
    }
}

void BackgroundCustomObject::SetupPieces() {
    ResetAllPieces();
    SetupSide(potentialPiecesLeft, pointsLeft, maxPiecesLeft);
    SetupSide(potentialPiecesRight, pointsRight, maxPiecesRight);
}

void BackgroundCustomObject::SetupSide(std::vector<Ref<BackgroundCustomPiece>> pieces, std::vector<Ref<Object>> points,
                                       int maximum) {
    // Both lists are copies, so removing what was picked prevents reuse without changing the
    // fields. With a maximum of 3, 5 pieces and 2 points, two pieces are placed.
    for (int placed = 0; placed < maximum && !pieces.empty() && !points.empty(); ++placed) {
        const Ref<BackgroundCustomPiece> piece = Random::Pick(pieces);
        const Ref<Object> point = Random::Pick(points);
        Remove(pieces, piece);
        Remove(points, point);
        piece->SetPosition(point->Position());
        // Comes after the position, as OnEnable reads it and would otherwise have its edge x
        // overwritten by the point's.
        piece->Owner().SetActive(true);
    }
}

}  // namespace vmag
