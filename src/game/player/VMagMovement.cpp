/*
 * Drags the body after its head and lets hanging pieces swing. UpdateBodyParts goes from the
 * second segment to the last, so each follows a leader that is already in place, and then copies
 * all positions to the spine. The head, BodyParts[0], is read but not moved. VMagBodyPartConnect
 * works apart from that: in the late frame it sits on its connect point and keeps
 * currentRotationOffset, an angle that sideways moves push out and time brings back towards zero.
 */
#include "game/player/VMagMovement.h"

#include "engine/render/LineRenderer.h"
#include "game/player/VMagBodyPart.h"
#include "game/run/GameManager.h"

namespace vmag {

namespace {

// Sideways, the segment with this index follows at the plain speed; later ones are lazier.
constexpr float kPlainSpeedIndex = 2.5f;
// This makes 75 degrees for each unit moved sideways, so 0.1 in a frame swings the piece by 7.5.
constexpr float kSwingDegreesPerUnit = 30 / 0.4f;
constexpr float kMidPointShare = 0.7f;

}  // namespace

REGISTER_TYPE(VMagMovement);
REGISTER_TYPE(VMagBodyPartConnect);

void VMagMovement::Describe(Type<VMagMovement>& type) {
    type.Field("BodyParts", &VMagMovement::BodyParts);
    type.Field("PartTemplate", &VMagMovement::PartTemplate);
    type.Field("InitialSize", &VMagMovement::InitialSize);
    type.Field("CompletelyFreeParts", &VMagMovement::CompletelyFreeParts);
    type.Field("PartInitialDistance", &VMagMovement::PartInitialDistance);
    type.Field("PartMinDistanceY", &VMagMovement::PartMinDistanceY);
    type.Field("PartMinDistanceX", &VMagMovement::PartMinDistanceX);
    type.Field("PartSpeedY", &VMagMovement::PartSpeedY);
    type.Field("PartSpeedX", &VMagMovement::PartSpeedX);
    type.Field("InitialPartSpeed", &VMagMovement::InitialPartSpeed);
    type.Field("FollowHeadZ", &VMagMovement::FollowHeadZ);
    type.Field("BodyPartZOffset", &VMagMovement::BodyPartZOffset);
    type.Field("spine", &VMagMovement::spine);
    type.Operation("AddBodyPart", &VMagMovement::AddBodyPart);
    type.Rule(&VMagMovement::CheckSettings);
}

void VMagMovement::CheckSettings(Problems& problems) const {
    if (BodyParts.empty()) problems.push_back("BodyParts must begin with the head");
    if (InitialSize > 1 && !PartTemplate) problems.push_back("an InitialSize above 1 needs a PartTemplate");
    // FollowRates measures its gaps against these, so 0 would leave the pull without a scale.
    if (PartMinDistanceX <= 0 || PartMinDistanceY <= 0) {
        problems.push_back("PartMinDistanceX and PartMinDistanceY must be above 0");
    }
}

void VMagMovement::OnStart() {
    // The head counts towards the size: an InitialSize of 4 adds three segments.
    for (int i = 1; i < InitialSize; ++i) AddBodyPart();
}

void VMagMovement::AddBodyPart() {
    if (!PartTemplate || BodyParts.empty()) return;
    const Object& last = BodyParts.back()->Owner();
    BodyParts.push_back(Spawn(PartTemplate->Owner(), last.Position(), last.Rotation(), Owner()).Get<VMagBodyPart>());
}

void VMagMovement::UpdateBodyParts() {
    for (int i = 1; i < Count(BodyParts); ++i) Follow(i);
    if (!spine) return;
    spine->points.clear();
    for (const auto part : BodyParts) spine->points.push_back(part->Position());
}

void VMagMovement::Follow(int index) {
    VMagBodyPart& part = *BodyParts[index];
    const Vec2 from = XY(part.Position());
    const Vec2 leader = XY(BodyParts[index - 1]->Position());
    // Slots hang below the head at fixed steps: with the head at 10, a step of 1 and an initial
    // distance of 0.5, segment 3 belongs at 7.5.
    const float slotY = BodyParts.front()->Position().y - PartMinDistanceY * index + PartInitialDistance;
    const Vec2 target{leader.x, CompletelyFreeParts ? leader.y : slotY};

    // The way to its slot counts too, or a segment that has been overtaken would stall beside its leader for good.
    const Vec2 gap = glm::max(glm::abs(leader - from), glm::abs(target - from));
    const Vec2 share = FollowRates(index, gap) * Clock::Delta();
    const float z = FollowHeadZ ? Position().z : BodyPartZOffset;
    part.SetPosition(Vec3(Lerp(from.x, target.x, share.x), Lerp(from.y, target.y, share.y), z) + part.BodyPartOffset);

    // The first segment looks at a point a third of a step above the head's position.
    Vec2 facing = leader + Vec2(0, index == 1 ? PartMinDistanceY / 3 : 0) - from;
    // A head that backs up fast passes through its body, which must not flip over for that.
    if (!CompletelyFreeParts) facing.y = std::max(facing.y, PartMinDistanceY);
    part.Owner().SetEuler({0, 0, Heading(Normalized(facing))});
}

// The further a segment has fallen behind, the harder it is pulled.
Vec2 VMagMovement::FollowRates(int index, Vec2 gap) const {
    // The segment behind the head ignores the gap and keeps a fixed rate.
    if (index == 1) return Vec2(InitialPartSpeed);
    // Segment 5 gets half of PartSpeedX and segment 2 gets 1.25 times it, as 5 / 2.5 is 2 and 2 /
    // 2.5 is 0.8.
    const float speedX = CompletelyFreeParts ? PartSpeedX : PartSpeedX / (index / kPlainSpeedIndex);
    return {Ratio(gap.x, PartMinDistanceX) * speedX, Ratio(gap.y, PartMinDistanceY) * PartSpeedY};
}

void VMagBodyPartConnect::Describe(Type<VMagBodyPartConnect>& type) {
    type.Field("connectPoint", &VMagBodyPartConnect::connectPoint).Required();
    type.Field("midPoint", &VMagBodyPartConnect::midPoint);
    type.Field("lerpSpeed", &VMagBodyPartConnect::lerpSpeed);
    type.Field("maxAngle", &VMagBodyPartConnect::maxAngle);
    type.State("currentRotationOffset", &VMagBodyPartConnect::currentRotationOffset);
}

void VMagBodyPartConnect::OnLateFrame() {
    // Fading comes first, so a new swing is not weakened in the frame that causes it.
    LerpBackStright();
    UpdateTransform();
}

void VMagBodyPartConnect::LerpBackStright() {
    currentRotationOffset = Lerp(currentRotationOffset, 0, Clock::Delta() * lerpSpeed);
}

void VMagBodyPartConnect::UpdateTransform() {
    SetPosition(connectPoint->Position());
    GetRotationDiff();

    const Vec3 right = connectPoint->Right();
    const Vec3 positionDiff = right * glm::dot(Position() - lastFramePosition, right);
    const float swing = Length(positionDiff) * kSwingDegreesPerUnit * (GetDesireDirection(positionDiff) ? -1 : 1);
    // Takes the sum the short way round: an offset of 170 and a swing of 20 make 190, so the
    // offset becomes -190 and the sum -170.
    if (std::abs(swing + currentRotationOffset) > 180) currentRotationOffset -= 360 * Sign(currentRotationOffset);
    currentRotationOffset = Clamp(swing + currentRotationOffset, -maxAngle, maxAngle);

    const Vec3 straight = connectPoint->Euler();
    Owner().SetEuler(straight + Vec3(0, 0, currentRotationOffset));
    if (midPoint) midPoint->SetEuler(straight + Vec3(0, 0, kMidPointShare * currentRotationOffset));
    lastFramePosition = Position();
}

// Holds the piece's angle in the world against a turn of the point that it hangs from.
void VMagBodyPartConnect::GetRotationDiff() {
    // If the stored angle went from 10 to 25, an offset of 20 becomes 5 and the two still add up
    // to 30.
    const float turn = connectPointRotation.z - lastFrameConnectPointRotation;
    currentRotationOffset = Clamp(currentRotationOffset - turn, -maxAngle, maxAngle);
    lastFrameConnectPointRotation = connectPointRotation.z;
}

// Whether the move was towards the connect point's right.
bool VMagBodyPartConnect::GetDesireDirection(Vec3 positionDiff) {
    // GetRotationDiff reads this stored angle on the next update, so the call is needed for more
    // than its answer.
    connectPointRotation = GameManager::GetMinAngle(connectPoint->Euler());
    return glm::dot(XY(positionDiff), FromHeading(connectPointRotation.z)) > 0;
}

}  // namespace vmag
