#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;
class Label;
class Sprite;

// One row of a list of rewards.
class StageRewardItem : public Component {
public:
    Ref<Image> rewardIcon;
    Ref<Label> rewardAmountText;
    Ref<Object> firstTimeClearText;
    Ref<Object> hasClaimedIcon;
    // By reward type: coins, then gems.
    std::vector<Ref<Sprite>> rewardIcons;

    void Initialize(int rewardType, int rewardAmount, bool isOnlyFirstTime, bool hasClaimed);

    static void Describe(Type<StageRewardItem>& type);
};

}  // namespace vmag
