/*
 * Keeps the tree of scene objects and their poses. Ownership moves through Detach and Adopt, which
 * keep parent pointers, version counters and stale marks in step; SetParent and SetSiblingIndex
 * are both built on that pair. Local position, rotation and scale are what is stored, while the
 * world matrix is a cache that the setters mark stale and RefreshPose rebuilds on the next read.
 * Changes to activity and components go on to Lifecycle, which may run callbacks before the call
 * returns.
 */
#include "engine/scene/Object.h"

#include <stdexcept>

#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

uint32_t g_hierarchyVersion = 0;

}  // namespace

REGISTER_TYPE(Object);

Object::Object() = default;
Object::~Object() = default;

void Object::Describe(Type<Object>& type) {
    type.Field("name", &Object::name);
    type.Field("tag", &Object::tag);
    type.Field("layer", &Object::layer);
    type.Property("active", &Object::IsActiveSelf, &Object::SetActive).Stored();
    type.Property("position", &Object::LocalPosition, &Object::SetLocalPosition).Stored();
    type.Property("rotation", &Object::LocalEuler, &Object::SetLocalEuler).Stored();
    type.Property("scale", &Object::LocalScale, &Object::SetLocalScale).Stored();
    type.Property("activeInHierarchy", &Object::IsActive);
    type.Property("worldPosition", &Object::Position, &Object::SetPosition);
    type.Property("childCount", &Object::ChildCount);
    type.Operation("SetActive", &Object::SetActive);
}

void Object::SetActive(bool active) {
    if (m_activeSelf == active || m_dismantled) return;
    m_activeSelf = active;
    ++m_parent->m_childrenVersion;
    Lifecycle::RefreshActivity(*this);
}

Ref<Object> Object::Parent() const {
    // The hidden holders have no parent themselves, so an object directly below one reports none.
    return m_parent && m_parent->m_parent ? m_parent : nullptr;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
    Object& next = parent ? *parent : Lifecycle::SceneHolder();
    if (&next == m_parent || m_dismantled || next.m_dismantled) return;
    // Checked before anything is detached, so the throw leaves the tree as it was. Without it the
    // object would come to own its own ancestor.
    if (next.IsInside(*this)) throw std::logic_error(LogName() + " cannot be put inside itself");

    // Read before Detach, while the old parent still counts.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 stretch = m_parent->WorldScale();
    next.Adopt(Detach());
    if (keep == Keep::WorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 nextStretch = next.WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            // If the old parent stretches an axis by 2 and the new one by 4, a scale of 1 becomes
            // 0.5. Writing m_scale directly is enough, as Adopt has left the pose stale and
            // nothing since has rebuilt it.
            if (!Approximately(stretch[axis], nextStretch[axis]))
                m_scale[axis] *= Ratio(stretch[axis], nextStretch[axis], 1);
        }
    }
    // Comes last so that callbacks see the final parent and pose.
    Lifecycle::RefreshActivity(*this);
}

void Object::Adopt(std::unique_ptr<Object> child) {
    child->m_parent = this;
    // The cached matrix came from the former parent. If this object's m_childrenStale is set, the
    // mark also keeps its promise that every child is stale.
    child->MarkPoseStale();
    m_children.push_back(std::move(child));
    ++m_childrenVersion;
    ++g_hierarchyVersion;
}

std::unique_ptr<Object> Object::Detach() {
    auto& siblings = m_parent->m_children;
    const auto entry = siblings.begin() + SiblingIndex();
    // Moved out before the erase, which would otherwise delete the object.
    std::unique_ptr<Object> self = std::move(*entry);
    siblings.erase(entry);
    ++m_parent->m_childrenVersion;
    ++g_hierarchyVersion;
    m_parent = nullptr;
    return self;
}

Object& Object::Root() {
    return Parent() ? m_parent->Root() : *this;
}

bool Object::IsInside(const Object& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsInside(ancestor));
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children) children.emplace_back(child.get());
    return children;
}

Ref<Object> Object::FindChild(std::string_view path) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);

    if (step == ".") return FindChild(rest);
    if (step == "..") return Parent() ? m_parent->FindChild(rest) : nullptr;
    // "**" first tries the rest of the path here, at no levels down, then hands each child the
    // whole path, "**" included.
    if (step == "**") {
        if (const auto found = FindChild(rest)) return found;
    }
    for (const auto& child : m_children) {
        if (step != "**" && child->name != step) continue;
        // A match that leads nowhere does not end the search: of two children named "Panel", the
        // second is still tried if the first has no "Title".
        if (const auto found = child->FindChild(step == "**" ? path : rest)) return found;
    }
    return {};
}

int Object::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    // From the back, where the short-lived children are.
    const auto entry = std::ranges::find(siblings.rbegin(), siblings.rend(), this, &std::unique_ptr<Object>::get);
    // With three children and this one at index 1, rend() - entry is 2, which gives 1.
    return static_cast<int>(siblings.rend() - entry) - 1;
}

void Object::SetSiblingIndex(int index) {
    if (!m_parent) return;
    Object& parent = *m_parent;
    parent.Adopt(Detach());
    auto& siblings = parent.m_children;
    // The object is last by now. Moving B to 2 in A B C D gives A C D B above, and the rotation
    // makes it A C B D.
    std::rotate(siblings.begin() + Clamp(index, 0, parent.ChildCount() - 1), siblings.end() - 1, siblings.end());
}

std::string Object::LogName() const {
    return (Parent() ? m_parent->LogName() : "") + "/" + name;
}

uint32_t Object::HierarchyVersion() {
    return g_hierarchyVersion;
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Descriptions address members from the entity's own address.
    if (dynamic_cast<void*>(&attached) != &attached) {
        throw std::logic_error(ShortTypeName(typeid(attached)) + " must name its component base class first");
    }
    attached.m_owner = this;
    m_components.push_back(std::move(component));
    // The owner and the list entry are set first, because this may wake the component.
    Lifecycle::Refresh(attached);
    return attached;
}

void Object::SetLocalPosition(Vec3 position) {
    if (m_position == position) return;
    m_position = position;
    MarkPoseStale();
}

void Object::SetLocalRotation(Quat rotation) {
    if (m_rotation == rotation) return;
    m_rotation = rotation;
    MarkPoseStale();
}

void Object::SetLocalScale(Vec3 scale) {
    if (m_scale == scale) return;
    m_scale = scale;
    MarkPoseStale();
}

// Multiplied up the parents rather than read from the world matrix, whose axes carry scale as
// well.
Quat Object::Rotation() const {
    return m_parent && m_parent->m_parent ? m_parent->Rotation() * m_rotation : m_rotation;
}

Vec3 Object::WorldScale() const {
    const Mat4& m = WorldMatrix();
    return {Length(Vec3(m[0])), Length(Vec3(m[1])), Length(Vec3(m[2]))};
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(m_parent ? m_parent->ToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
    // The conjugate is the inverse only for unit quaternions, so rotations have to stay
    // normalized.
    SetLocalRotation(m_parent ? glm::conjugate(m_parent->Rotation()) * rotation : rotation);
}

// Undoes the ancestors first, then this object's position, rotation and scale. At x = 10 with
// scale 2 and no parent or rotation, world x = 14 becomes 4, then 2.
Vec3 Object::ToLocal(Vec3 worldPoint) const {
    Vec3 point = (m_parent ? m_parent->ToLocal(worldPoint) : worldPoint) - m_position;
    if (m_rotation != kNoRotation) point = glm::conjugate(m_rotation) * point;
    if (m_scale == kOne) return point;
    return {Ratio(point.x, m_scale.x), Ratio(point.y, m_scale.y), Ratio(point.z, m_scale.z)};
}

// All that lies below a stale object is stale too. Children that have not been refreshed since they were last marked
// are not visited again, so that what moves in every step while nobody looks at its parts touches only itself.
void Object::MarkPoseStale() {
    if (m_poseStale) return;
    m_poseStale = true;
    if (std::exchange(m_childrenStale, true)) return;
    for (const auto& child : m_children) child->MarkPoseStale();
}

void Object::RefreshPose() const {
    const glm::mat3 turn = m_rotation == kNoRotation ? glm::mat3(1) : glm::mat3_cast(m_rotation);
    const Mat4 parent = m_parent ? m_parent->WorldMatrix() : Mat4(1);
    const auto carry = [&parent](Vec3 v) { return parent[0] * v.x + parent[1] * v.y + parent[2] * v.z; };
    for (int axis = 0; axis < 3; ++axis) m_worldMatrix[axis] = carry(turn[axis] * m_scale[axis]);
    m_worldMatrix[3] = carry(m_position) + parent[3];
    m_poseStale = false;
    // This child is fresh now. Were the flag left set, the next mark on the parent would stop
    // there and this matrix would stay out of date.
    if (m_parent) m_parent->m_childrenStale = false;
}

}  // namespace vmag
