#pragma once

#include <map>
#include <vector>

#include "engine/content/Blueprint.h"
#include "engine/core/SceneEvent.h"
#include "engine/scene/Object.h"

namespace vmag {

// Fills described types from content. A mistake is logged with its file and line, and the rest is still read.
// The types' own rules run when the outermost reader ends, since only then is all that they refer to complete.
class Reader {
public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Two steps, so that the fields of any object can refer to any other, the new template itself included.
    Object& CreateObjects(const Blueprint& blueprint, bool isScene);
    void ReadComponents();

    void ReadAsset(Asset& asset, const Node& description);

private:
    struct PendingComponent {
        Component* component;
        const Node* fields;
    };

    Object& CreateObject(const Blueprint& blueprint, Object& parent);
    void CreateComponent(Object& object, const Node& fields);

    void ReadMembers(const TypeInfo& type, void* owner, const Node& node);
    void ReadMember(const Member& member, void* owner, const Node& node);
    void Read(const TypeInfo& type, void* address, const Node& node);
    void ReadContainer(const TypeInfo& type, void* address, const Node& node);
    Value ReadValue(const TypeInfo& type, const Node& node);
    SceneCalls::Call ReadCall(const Node& node, size_t raisedArguments);

    Ref<Entity> ResolveAsset(const TypeInfo& type, const Node& node);
    Ref<Entity> Resolve(const TypeInfo& type, const Node& node);
    Ref<Object> ResolveObject(std::string_view path, const Node& where) const;
    // Whether a path that leads nowhere may stop only for want of what a file that did not parse would have placed.
    bool LeadsIntoUnread(std::string_view path, const Node& where) const;

    std::vector<PendingComponent> m_pending;
    std::multimap<const Object*, std::string_view> m_topOf;
    std::map<std::pair<const Object*, std::string>, Component*> m_labelled;
    Object* m_scene = nullptr;
    Object* m_current = nullptr;
};

}  // namespace vmag
