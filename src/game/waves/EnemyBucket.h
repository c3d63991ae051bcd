#pragma once

#include "game/pools/PoolTag.h"
#include "game/waves/Bucket.h"

namespace vmag {

// Content: the pool tag alone will do.
struct EnemyBucketItem : BucketItem {
    int tagId = 0;

    int TagID() const { return tagId; }
    int ChangeTagID(int toID) { return tagId = toID; }

    static void Describe(Type<EnemyBucketItem>& type);

private:
    void CheckTag(Problems& problems) const { PoolTag<EnemyPooler>::Check(itemTag, problems); }
};

// The enemies that may fill the slots of one difficulty.
class EnemyBucket : public Asset {
public:
    enum class EnemyDifficulty { Easy, Medium, Hard, VeryHard };
    enum class EnemyType { Default, Shooter, Attacker, Special };

    std::vector<EnemyBucketItem> defaultEnemies;
    std::vector<EnemyBucketItem> shooterEnemies;
    std::vector<EnemyBucketItem> attackerEnemies;
    std::vector<EnemyBucketItem> specialEnemies;

    // A type without entries draws from the default ones.
    std::string GetRandomTag(EnemyType enemyType) const;

    static void Describe(Type<EnemyBucket>& type);

private:
    const std::vector<EnemyBucketItem>& Entries(EnemyType enemyType) const;
    void CheckEntries(Problems& problems) const;
};

class EnemyBucketCollection : public BucketCollection<EnemyBucketCollection, EnemyBucket> {};

}  // namespace vmag
