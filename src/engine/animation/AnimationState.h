#pragma once

#include "engine/animation/Track.h"

namespace vmag {

// A number that game code sets and states ask about. Bools and triggers are 1 or 0.
struct AnimationParameter {
    std::string name;
    float value = 0;
    bool isTrigger = false;
};

// A question about one parameter.
struct AnimationTest {
    enum class Kind { Set, Clear, Above, Below };

    int parameter = 0;
    Kind kind = Kind::Set;
    float threshold = 0;
};

// An operation called as a state passes a point in time.
struct AnimationEvent {
    float time = 0;
    Ref<Entity> target;
    const OperationInfo* operation = nullptr;
    std::vector<Value> arguments;
};

// One clip with the ways into it and out of it. States name each other by their index in their layer.
struct AnimationState {
    // Holds when all of its tests do.
    using Condition = std::vector<AnimationTest>;

    std::string name;
    std::vector<Track> tracks;
    // In rising time.
    std::vector<AnimationEvent> events;
    float length = 0;
    bool loop = false;
    // Seconds over which its fields glide in from where they were.
    float blend = 0;
    // A parameter that takes the place of time.
    std::optional<int> by;

    // Any one of the conditions leads here, from the listed states or, without a list, from all.
    std::vector<Condition> when;
    std::vector<int> from;
    std::optional<int> next;
};

// An animator's states as read from content and bound to its objects. The first state of a layer is its default.
struct AnimationGraph {
    std::vector<std::vector<AnimationState>> layers;
    std::vector<AnimationParameter> parameters;

    // Adds the parameter when it is new.
    int ParameterIndex(std::string_view name) {
        const auto found = std::ranges::find(parameters, name, &AnimationParameter::name);
        const auto index = static_cast<int>(found - parameters.begin());
        if (found == parameters.end()) parameters.push_back({std::string(name)});
        return index;
    }
};

}  // namespace vmag
