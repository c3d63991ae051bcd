#pragma once

#include <map>

#include "engine/scene/Component.h"

namespace vmag {

struct PoolItem {
    std::string itemTag;
    int amountToPool = 0;
    Ref<Object> itemTemplate;
    // For what is mere decoration: the pool grows no further than this, unless it is 0.
    int mostCopies = 0;

    size_t GetTagHash() const { return std::hash<std::string>()(itemTag); }

    static void Describe(Type<PoolItem>& type);
};

struct PooledItem {
    PoolItem baseItem;
    std::vector<Ref<Object>> actualObjects;
    // A search goes on from here: copies mostly come back in the order they left, so the next one is usually free.
    int lastFound = 0;
};

// Makes inactive copies of templates ahead of time and hands them out by tag. Deactivating a copy gives it back.
class BasePooler : public Component {
public:
    std::vector<PoolItem> ItemsToPool;
    Event<> PoolPopulated;

    virtual void InitializePool();
    bool FillObject(const PoolItem& item, int amount);

    // An inactive copy, wherever it was left, or none for an unknown tag. The pool grows when all are busy,
    // and gives none once it may not.
    // With `parentActiveCheck`, a copy held under another active object is busy too.
    virtual Ref<Object> GetPooledObject(std::string_view tag, bool parentActiveCheck = false);
    // Places and activates a copy; none for an unknown tag.
    virtual Ref<Object> SpawnPoolObject(std::string_view tag, Vec3 position, Quat rotation = kNoRotation);
    // The tag's template, or none.
    virtual Ref<Object> GetPooledObjectBase(std::string_view tag) const;

    static void Describe(Type<BasePooler>& type);

private:
    bool StartsEarly() const override { return true; }
    bool IsBusy(const Object& copy, bool parentActiveCheck) const;

    std::map<std::string, PooledItem, std::less<>> PooledItems;
};

}  // namespace vmag
