/*
 * Gathers assets by walking the graph of entities with an explicit stack: Follow looks through
 * described fields for references, Meet queues each entity it has not met, and Walk pops until
 * nothing waits.
 */
#include "engine/content/Reach.h"

#include <unordered_set>

#include "engine/scene/Component.h"

namespace vmag {
namespace {

class Walker {
public:
    std::vector<Ref<Asset>> Walk(Object& top) {
        Meet(&top);
        std::vector<Ref<Asset>> assets;
        while (!m_waiting.empty()) {
            Entity* entity = m_waiting.back();
            m_waiting.pop_back();
            if (const auto asset = Ref<Asset>::From(entity)) assets.push_back(asset);
            Visit(*entity);
        }
        return assets;
    }

private:
    void Visit(Entity& entity) {
        if (const auto* object = dynamic_cast<Object*>(&entity)) {
            for (const auto& component : object->Components()) Meet(component.get());
            for (int i = 0; i < object->ChildCount(); ++i) Meet(&object->Child(i));
            return;
        }
        // A reference to one component thus brings in its whole object, with the other components
        // and the children.
        if (const auto* component = dynamic_cast<Component*>(&entity)) Meet(&component->Owner());
        Follow(Place(entity));
    }

    void Follow(const Place& place) {
        const TypeInfo& type = place.Info();
        void* address = place.Address();
        if (type.kind == TypeInfo::Kind::Ref) {
            // Read by value and before the address is tested, so a reference is followed even
            // where the place has no address.
            const Value value = place.Get();
            if (const auto* handle = std::get_if<Ref<Entity>>(&value)) Meet(handle->Pointer());
        } else if (address && type.element) {
            for (size_t i = 0; i < type.size(address); ++i) Follow({type.element(), type.at(address, i)});
        } else if (address) {
            for (const Member& member : type.members) {
                if (member.stored || !member.IsProperty()) Follow({address, member});
            }
        }
    }

    void Meet(Entity* entity) {
        // Marked when queued rather than when visited, so entities that refer to each other end
        // the walk and none waits twice.
        if (entity && m_met.insert(entity).second) m_waiting.push_back(entity);
    }

    std::unordered_set<const Entity*> m_met;
    std::vector<Entity*> m_waiting;
};

}  // namespace

std::vector<Ref<Asset>> AssetsInReach(Object& top) {
    return Walker().Walk(top);
}

}  // namespace vmag
