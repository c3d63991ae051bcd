/*
 * Fills a list of copies per tag and lends them out by their active state alone, with no record of
 * who holds one. InitializePool stocks the lists, GetPooledObject searches them and falls back on
 * FillObject to grow, and SpawnPoolObject adds placing and activation.
 */
#include "game/pools/BasePooler.h"

namespace vmag {

void PoolItem::Describe(Type<PoolItem>& type) {
    type.Field("itemTag", &PoolItem::itemTag).Required();
    type.Field("amountToPool", &PoolItem::amountToPool).Required();
    type.Field("itemTemplate", &PoolItem::itemTemplate);
    type.Field("mostCopies", &PoolItem::mostCopies);
}

void BasePooler::Describe(Type<BasePooler>& type) {
    type.Field("ItemsToPool", &BasePooler::ItemsToPool);
}

void BasePooler::InitializePool() {
    for (const PoolItem& item : ItemsToPool) FillObject(item, item.amountToPool);
    PoolPopulated.Raise();
}

bool BasePooler::FillObject(const PoolItem& item, int amount) {
    if (!item.itemTemplate || amount <= 0) return false;
    // An existing entry keeps its first PoolItem. If two items share a tag, their copies share a
    // list, but later growth uses the first one's template and limit.
    PooledItem& pooled = PooledItems.try_emplace(item.itemTag, PooledItem{item, {}}).first->second;
    for (int i = 0; i < amount; ++i) {
        // Each copy wakes now, so that whoever takes it later finds it set up.
        Object& copy = Spawn(*item.itemTemplate, Owner());
        copy.name = fmt::format("{}_{}", item.itemTemplate->name, i);
        copy.SetActive(false);
        pooled.actualObjects.emplace_back(copy);
    }
    return true;
}

Ref<Object> BasePooler::GetPooledObject(std::string_view tag, bool parentActiveCheck) {
    const auto entry = PooledItems.find(tag);
    if (tag.empty() || entry == PooledItems.end()) return {};

    PooledItem& pooled = entry->second;
    const int copies = Count(pooled.actualObjects);
    // Goes once round the list: with 4 copies and lastFound at 2 it tries 2, 3, 0, 1. An empty
    // list skips the loop, and so the remainder by 0.
    for (int tried = 0; tried < copies; ++tried) {
        const int index = (pooled.lastFound + tried) % copies;
        const Ref<Object> copy = pooled.actualObjects[index];
        if (!copy || IsBusy(*copy, parentActiveCheck)) continue;
        pooled.lastFound = index;
        return copy;
    }
    if (pooled.baseItem.mostCopies > 0 && copies >= pooled.baseItem.mostCopies) return {};
    return FillObject(pooled.baseItem, 1) ? pooled.actualObjects.back() : nullptr;
}

bool BasePooler::IsBusy(const Object& copy, bool parentActiveCheck) const {
    if (copy.IsActive()) return true;
    const Ref<Object> parent = copy.Parent();
    // A copy directly under the pool's owner is at home, so that parent does not make it busy.
    return parentActiveCheck && parent && parent != Owner() && parent->IsActiveSelf();
}

Ref<Object> BasePooler::SpawnPoolObject(std::string_view tag, Vec3 position, Quat rotation) {
    const Ref<Object> copy = GetPooledObject(tag);
    if (!copy) return {};
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    // Activated last, so that whatever runs on activation finds the copy in its new place.
    copy->SetActive(true);
    return copy;
}

// Reads the configured list, not the copies, so it also answers for a pool that was never filled.
Ref<Object> BasePooler::GetPooledObjectBase(std::string_view tag) const {
    const auto item = std::ranges::find(ItemsToPool, tag, &PoolItem::itemTag);
    return item == ItemsToPool.end() ? nullptr : item->itemTemplate;
}

}  // namespace vmag
