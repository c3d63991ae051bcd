#pragma once

#include <string>
#include <vector>

#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/core/Type.h"

// What wave buckets and enemy buckets have in common.
namespace vmag {

// Easy, Medium, Hard and VeryHard.
inline constexpr int kBucketDifficulties = 4;

struct BucketItem {
    std::string itemTag;

    const std::string& ItemTag() const { return itemTag; }
    const std::string& ChangeItemTag(const std::string& toTag) { return itemTag = toTag; }
};

// Hands out each of its buckets once before any repeats, across levels too.
template <class Self, class Bucket>
class BucketCollection : public Asset {
public:
    std::vector<Ref<Bucket>> buckets;

    // None when it has no buckets.
    Ref<Bucket> GetRandomBucket() {
        if (buckets.empty()) return {};
        if (buckets.size() == 1) return buckets.front();
        if (workingBuckets.empty()) workingBuckets = buckets;
        const Ref<Bucket> bucket = Random::Pick(workingBuckets);
        Remove(workingBuckets, bucket);
        return bucket;
    }

    static void Describe(Type<Self>& type) {
        type.Field("buckets", &BucketCollection::buckets);
        type.Rule(&BucketCollection::CheckBuckets);
    }

private:
    void CheckBuckets(Problems& problems) const {
        if (buckets.empty()) problems.push_back("a collection needs a bucket");
    }

    std::vector<Ref<Bucket>> workingBuckets;
};

}  // namespace vmag
