/*
 * Duplicates an object tree in two passes. The first creates all objects and components and notes
 * which copy belongs to which original; the second copies the described members and redirects
 * handles inside the tree to the copies. Everything happens under the template holder, so nothing
 * wakes before the finished copy is moved to its parent.
 */
#include "engine/scene/Copy.h"

#include <unordered_map>

#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

class Copier {
public:
    // Serves one copy per Copier, since both records are filled and never emptied.
    Object& Copy(const Object& original, Object& parent) {
        // Built aside, since `parent` may lie inside the original.
        Object& copy = CopyTree(original, Lifecycle::TemplateHolder());
        // Only now does every part have its copy, so a handle may point to a part that comes later
        // in the tree.
        for (const auto& [from, to] : m_components) CopyMembers(*from, *to);
        Lifecycle::MoveDormant(copy, parent);
        return copy;
    }

private:
    Object& CopyTree(const Object& original, Object& parent) {
        Object& copy = Lifecycle::CreateDormant(parent);
        m_copies[&original] = &copy;
        copy.name = original.name;
        copy.tag = original.tag;
        copy.layer = original.layer;
        copy.SetActive(original.IsActiveSelf());
        copy.SetLocalPosition(original.LocalPosition());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());

        for (const auto& component : original.Components()) {
            Component& twin = Lifecycle::AttachNew(copy, TypeOf(*component));
            // Runs no callbacks, since the new owner is not active.
            twin.SetEnabled(component->IsEnabled());
            m_copies[component.get()] = &twin;
            m_components.emplace_back(component.get(), &twin);
        }
        for (int i = 0; i < original.ChildCount(); ++i) CopyTree(original.Child(i), copy);
        return copy;
    }

    // Properties pass through their getter and setter, with handles redirected before the setter
    // sees them. Plain fields are assigned in place and redirected afterwards, in the target only.
    void CopyMembers(Component& from, Component& to) {
        for (const Member& member : TypeOf(from).members) {
            if (!member.stored) continue;
            const Place source(&from, member);
            const Place target(&to, member);
            if (member.IsProperty()) {
                Value value = source.Get();
                Redirect(value);
                target.Set(value);
            } else {
                target.Info().assign(target.Address(), source.Address());
                Redirect(target.Info(), target.Address());
            }
        }
    }

    // A handle to something outside the copied tree, or to nothing, is not found and stays as it
    // is.
    void Redirect(Ref<Entity>& entity) const {
        if (const auto copy = m_copies.find(entity.Pointer()); copy != m_copies.end()) entity = copy->second;
    }

    void Redirect(Value& value) const {
        if (auto* entity = std::get_if<Ref<Entity>>(&value)) Redirect(*entity);
    }

    // Points the handles within a value at the copies of what they pointed at.
    void Redirect(const TypeInfo& type, void* address) const {
        // Assets are shared between original and copy, so handles to them are left alone.
        if (type.kind == TypeInfo::Kind::Ref && !type.isAsset) {
            Value value = type.get(address);
            Redirect(value);
            type.set(address, value);
        } else if (type.kind == TypeInfo::Kind::SceneEvent) {
            for (SceneCalls::Call& call : static_cast<SceneCalls*>(address)->calls) {
                Redirect(call.target);
                for (Value& argument : call.arguments) Redirect(argument);
            }
        } else if (type.element) {
            for (size_t i = 0; i < type.size(address); ++i) Redirect(type.element(), type.at(address, i));
        } else {
            // Descends into nested structures; a type without members, such as a number, ends
            // here. Properties have no address to descend to.
            for (const Member& member : type.members) {
                if (!member.IsProperty()) Redirect(member.type(), Place(address, member).Address());
            }
        }
    }

    // From each original object or component to its copy.
    std::unordered_map<const Entity*, Entity*> m_copies;
    std::vector<std::pair<Component*, Component*>> m_components;
};

}  // namespace

Object& CopyDormant(const Object& original, Object& parent) {
    return Copier().Copy(original, parent);
}

}  // namespace vmag
