#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vmag {

class Component;

// Whether a search also looks at inactive objects.
enum class Search { ActiveOnly, WithInactive };
// What stays as it is when an object changes parent.
enum class Keep { WorldPose, LocalPose };

// A named, placed thing in the scene that carries components and children. World.h makes and destroys objects.
// A template is an object too: one outside the scene, which never wakes and is there to be copied.
class Object final : public Entity {
public:
    std::string name;
    std::string tag;
    std::string layer = "Default";

    ~Object() override;

    // The object's own flag, and whether its ancestors' are all set as well.
    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActive() const { return m_active; }
    // Components wake, enable and disable inside this call.
    void SetActive(bool active);

    // None for an object at the top of the scene.
    Ref<Object> Parent() const;
    void SetParent(Ref<Object> parent, Keep keep = Keep::WorldPose);
    // The topmost ancestor, or the object itself.
    Object& Root();
    // True for the object itself too.
    bool IsInside(const Object& ancestor) const;
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Object& Child(int index) const { return *m_children.at(index); }
    // A copy of the list, so the loop over it may change the hierarchy.
    std::vector<Ref<Object>> Children() const;
    // Follows a path such as "Panel/Title", active or not. ".." is the parent, and "**" any number of levels down.
    Ref<Object> FindChild(std::string_view path);
    int SiblingIndex() const;
    // An index past the end puts the object last.
    void SetSiblingIndex(int index);
    std::string LogName() const override;

    // Rises whenever a child of this object comes, goes, moves in the order or has its own active flag changed.
    uint32_t ChildrenVersion() const { return m_childrenVersion; }
    // Rises whenever any object changes parent or place among its siblings.
    static uint32_t HierarchyVersion();

    // T is a component class or an interface of one. Searches go depth first and begin with the object itself, which
    // is looked at even when inactive.
    template <class T>
    Ref<T> Get() const;
    template <class T>
    std::vector<Ref<T>> GetAll() const;
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    Ref<T> GetInParents() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // On an active object the new component wakes at once.
    template <class T>
    T& Add() {
        return static_cast<T&>(Attach(std::make_unique<T>()));
    }
    Component& Attach(std::unique_ptr<Component> component);

    Vec3 LocalPosition() const { return m_position; }
    Quat LocalRotation() const { return m_rotation; }
    Vec3 LocalEuler() const { return ToEuler(m_rotation); }
    Vec3 LocalScale() const { return m_scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    Vec3 Euler() const { return ToEuler(Rotation()); }
    // The lengths of the object's axes in the world.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    // By an offset in world space.
    void Move(Vec3 offset) { SetPosition(Position() + offset); }
    // About the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(glm::normalize(m_rotation * FromEuler(degrees))); }
    void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }

    Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
    // Axes scaled to nothing read 0.
    Vec3 ToLocal(Vec3 worldPoint) const;
    const Mat4& WorldMatrix() const {
        if (m_poseStale) RefreshPose();
        return m_worldMatrix;
    }

    static void Describe(Type<Object>& type);

private:
    friend class Component;
    friend class Lifecycle;

    Object();
    void Adopt(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Detach();
    void MarkPoseStale();
    void RefreshPose() const;
    template <class T>
    void Collect(std::vector<Ref<T>>& found, Search search) const;

    // Only the hidden holders of the scene and of the templates have no parent.
    Object* m_parent = nullptr;
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    Vec3 m_position = kZero;
    Quat m_rotation = kNoRotation;
    Vec3 m_scale = kOne;
    mutable Mat4 m_worldMatrix{1};
    mutable bool m_poseStale = true;
    // Every child is stale, and so is all below it.
    mutable bool m_childrenStale = false;

    bool m_activeSelf = true;
    bool m_active = false;
    bool m_persistent = false;
    bool m_dismantled = false;
    uint32_t m_childrenVersion = 0;
};

template <class T>
Ref<T> Object::Get() const {
    for (const auto& component : m_components) {
        if (const auto found = Ref<T>::From(component.get())) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> Object::GetAll() const {
    std::vector<Ref<T>> all;
    for (const auto& component : m_components) {
        if (const auto found = Ref<T>::From(component.get())) all.push_back(found);
    }
    return all;
}

template <class T>
Ref<T> Object::GetInChildren(Search search) const {
    if (const auto own = Get<T>()) return own;
    for (const auto& child : m_children) {
        if (search == Search::ActiveOnly && !child->m_activeSelf) continue;
        if (const auto found = child->template GetInChildren<T>(search)) return found;
    }
    return {};
}

template <class T>
std::vector<Ref<T>> Object::GetAllInChildren(Search search) const {
    std::vector<Ref<T>> found;
    Collect(found, search);
    return found;
}

template <class T>
void Object::Collect(std::vector<Ref<T>>& found, Search search) const {
    for (const auto& own : GetAll<T>()) found.push_back(own);
    for (const auto& child : m_children) {
        if (search == Search::WithInactive || child->m_activeSelf) child->Collect(found, search);
    }
}

template <class T>
Ref<T> Object::GetInParents() const {
    const auto own = Get<T>();
    return own || !m_parent ? own : m_parent->GetInParents<T>();
}

}  // namespace vmag
