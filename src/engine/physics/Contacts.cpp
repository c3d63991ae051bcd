// Finds the colliders that touch after each fixed step and tells their listeners.

#include "engine/content/Content.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/ContactRules.h"

namespace vmag {
namespace {

using Entry = ColliderIndex::Entry;
using Callback = void (ContactListener::*)(Collider&);

struct Side {
    Ref<Collider> collider;
    uint64_t life;
    bool hasListener;

    explicit Side(const Entry& entry) : collider(entry.collider), life(entry.life), hasListener(entry.hasListener) {}
    // False once the collider has been switched off, even if it is on again.
    bool IsCurrent() const { return collider && ColliderIndex::Shared().LifeOf(*collider) == life; }
};

struct Contact {
    Side older;
    Side newer;

    std::pair<uint64_t, uint64_t> Key() const { return {older.life, newer.life}; }
};

void Tell(const Side& side, const Side& other, Callback callback) {
    if (!side.hasListener || !side.IsCurrent()) return;
    const auto& components = side.collider->Owner().Components();
    // By index, since a callback may add components.
    for (size_t i = 0; i < components.size() && side.IsCurrent() && other.collider; ++i) {
        Component& component = *components[i];
        auto* listener = dynamic_cast<ContactListener*>(&component);
        if (listener && component.IsEnabled()) Guarded(&component, [&] { (listener->*callback)(*other.collider); });
    }
}

void TellBoth(const Contact& contact, Callback callback) {
    Tell(contact.older, contact.newer, callback);
    Tell(contact.newer, contact.older, callback);
}

bool Holds(const std::vector<Contact>& sorted, const Contact& contact) {
    return std::ranges::binary_search(sorted, contact.Key(), {}, &Contact::Key);
}

class ContactTracker {
public:
    void Step() {
        m_previous.swap(m_current);
        FindContacts();
        for (const Contact& contact : m_previous) {
            if (!Holds(m_current, contact)) TellBoth(contact, &ContactListener::OnContactExit);
        }
        Announce();
    }

    void Reset() { *this = {}; }

private:
    // Only colliders that someone listens to look around, so a crowd of enemies costs nothing among themselves.
    void FindContacts() {
        ColliderIndex& index = ColliderIndex::Shared();
        index.MarkStale();
        index.Refresh();
        m_current.clear();
        for (const Entry& entry : index.Entries()) {
            if (!entry.hasListener) continue;
            index.ForEachNear(entry.shape, {}, [&](const Entry& other) {
                const bool isOlder = entry.life < other.life;
                if ((other.hasListener && !isOlder) || !Touch(entry, other)) return;
                m_current.push_back({Side(isOlder ? entry : other), Side(isOlder ? other : entry)});
            });
        }
        std::ranges::sort(m_current, {}, &Contact::Key);
    }

    bool Touch(const Entry& a, const Entry& b) {
        const Vec2 gap = glm::abs(a.shape.center - b.shape.center) - a.shape.Extents() - b.shape.Extents();
        const Object& objectA = a.collider->Owner();
        const Object& objectB = b.collider->Owner();
        if (gap.x > 0 || gap.y > 0 || &objectA == &objectB) return false;
        if (!m_rules) m_rules = Content::FindAsset<ContactRules>("contacts");
        return (!m_rules || m_rules->Meet(objectA.layer, objectB.layer)) && a.shape.Overlaps(b.shape);
    }

    // A contact that an earlier callback has undone is dropped if it is new, and otherwise ends in the next step.
    void Announce() {
        size_t kept = 0;
        for (const Contact& contact : m_current) {
            const bool isNew = !Holds(m_previous, contact);
            const bool stands = contact.older.IsCurrent() && contact.newer.IsCurrent();
            if (stands) TellBoth(contact, isNew ? &ContactListener::OnContactEnter : &ContactListener::OnContactStay);
            if (stands || !isNew) m_current[kept++] = contact;
        }
        m_current.erase(m_current.begin() + kept, m_current.end());
    }

    std::vector<Contact> m_previous;
    std::vector<Contact> m_current;
    // Looked up at the first touch; without the table all layers meet.
    Ref<ContactRules> m_rules;
};

ContactTracker g_tracker;

const FrameSystem kStep(Phase::Physics, [] { g_tracker.Step(); });
const FrameSystem kReset(Phase::Reset, [] { g_tracker.Reset(); });

}  // namespace
}  // namespace vmag
