#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class LineRenderer;
class VMagBodyPart;

// Makes the body's segments follow the head, each turned with its x axis towards the one before.
class VMagMovement : public Component {
public:
    // Head first.
    std::vector<Ref<VMagBodyPart>> BodyParts;
    // One less than `InitialSize` copies of the template join the chain at the start.
    Ref<VMagBodyPart> PartTemplate;
    int InitialSize = 1;
    // Segments close up on their predecessor instead of keeping their distance below the head.
    bool CompletelyFreeParts = false;
    float PartInitialDistance = 0;
    float PartMinDistanceY = 0.2f;
    float PartMinDistanceX = 0;
    float PartSpeedY = 0;
    float PartSpeedX = 0;
    // Of the first segment.
    float InitialPartSpeed = 0;
    bool FollowHeadZ = false;
    float BodyPartZOffset = 0;
    // Runs through all parts, so that the chain holds together when it stretches.
    Ref<LineRenderer> spine;

    void AddBodyPart();
    void UpdateBodyParts();

    static void Describe(Type<VMagMovement>& type);

private:
    void OnStart() override;
    // After whatever moves the head in this frame.
    void OnLateFrame() override { UpdateBodyParts(); }
    void CheckSettings(Problems& problems) const;
    void Follow(int index);
    Vec2 FollowRates(int index, Vec2 gap) const;
};

// A piece that hangs from a point of the body and swings behind its moves and turns.
class VMagBodyPartConnect : public Component {
public:
    Ref<Object> connectPoint;
    Ref<Object> midPoint;
    float lerpSpeed = 20;
    float maxAngle = 45;

    void LerpBackStright();
    void UpdateTransform();

    static void Describe(Type<VMagBodyPartConnect>& type);

private:
    void OnStart() override { lastFramePosition = Position(); }
    void OnLateFrame() override;
    void GetRotationDiff();
    bool GetDesireDirection(Vec3 positionDiff);

    Vec3 connectPointRotation;
    Vec3 lastFramePosition;
    float lastFrameConnectPointRotation = 0;
    float currentRotationOffset = 0;
};

}  // namespace vmag
