#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/TypeInfo.h"

namespace vmag {

// The keys of one field, bound to the object or component that has it.
class Track {
public:
    struct Key {
        float time = 0;
        Value value;
        // Of the way from the previous key to this one.
        Ease ease = Ease::Linear;
    };

    // As content wrote it; tracks of one name key the same field.
    std::string name;
    // At least one, in rising time.
    std::vector<Key> keys;

    // `field` must name something in the target.
    Track(std::string trackName, Entity& target, std::string field);

    // Notes what the field holds as its state begins. `interrupted` is the same field's track in a state cut short.
    void Begin(const Track* interrupted);
    // Numbers, vectors and colours glide between keys, and `weight` blends them in from what the field held.
    // Anything else switches at each key and is left alone before the first.
    void Show(float time, float weight) const;
    // Gives the field back what it held before the state began.
    void Undo() const { Write(m_before); }

private:
    std::optional<Place> CurrentPlace() const;
    void Write(const Value& value) const;
    Value Sample(float time) const;

    Ref<Entity> m_target;
    std::string m_field;
    Place m_place;
    // A path through a list or a handle may lead elsewhere each time.
    bool m_mayMove = false;
    bool m_isRotation;
    Value m_before;
    Value m_blendFrom;
};

}  // namespace vmag
