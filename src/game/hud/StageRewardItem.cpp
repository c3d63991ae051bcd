/*
 * Fills one reward row from plain values, showing or hiding its two markers to match the flags.
 */
#include "game/hud/StageRewardItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace vmag {

REGISTER_TYPE(StageRewardItem);

void StageRewardItem::Describe(Type<StageRewardItem>& type) {
    type.Field("rewardIcon", &StageRewardItem::rewardIcon).Required();
    type.Field("rewardAmountText", &StageRewardItem::rewardAmountText).Required();
    type.Field("firstTimeClearText", &StageRewardItem::firstTimeClearText).Required();
    type.Field("hasClaimedIcon", &StageRewardItem::hasClaimedIcon).Required();
    type.Field("rewardIcons", &StageRewardItem::rewardIcons);
    type.Operation("Initialize", &StageRewardItem::Initialize);
}

void StageRewardItem::Initialize(int rewardType, int rewardAmount, bool isOnlyFirstTime, bool hasClaimed) {
    // A type without an entry in rewardIcons keeps the sprite the icon already has, while the
    // amount and markers are still set. With two sprites, types 0 and 1 change the icon and type 2
    // does not.
    if (HasIndex(rewardIcons, rewardType)) rewardIcon->sprite = rewardIcons[rewardType];
    rewardAmountText->text = std::to_string(rewardAmount);
    firstTimeClearText->SetActive(isOnlyFirstTime);
    hasClaimedIcon->SetActive(hasClaimed);
}

}  // namespace vmag
