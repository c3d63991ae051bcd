#pragma once

#include <concepts>
#include <string>
#include <vector>

namespace vmag {

template <class T>
class Type;

namespace WeightedRandom {

struct Item {
    float m_weight = 1;

    static void Describe(Type<Item>& type);
};

struct StringItem : Item {
    std::string m_itemId;

    static void Describe(Type<StringItem>& type);
};

inline constexpr int kNoSeed = -1;

// A number in 0..total. A seed always gives the same one, and disturbs no generator.
float Draw(float total, int seed);

// The item that a draw falls on. The very top of the range belongs to the last item that has weight.
template <std::derived_from<Item> T>
const T* ItemAt(const std::vector<T>& options, float draw) {
    const T* lastWeighted = nullptr;
    float sum = 0;
    for (const T& option : options) {
        sum += option.m_weight;
        if (draw < sum) return &option;
        if (option.m_weight > 0) lastWeighted = &option;
    }
    return lastWeighted;
}

// Null when the weights add up to 0.
template <std::derived_from<Item> T>
const T* GetRandomValue(const std::vector<T>& options, int seed = kNoSeed) {
    float total = 0;
    for (const T& option : options) total += option.m_weight;
    return total == 0 ? nullptr : ItemAt(options, Draw(total, seed));
}

}  // namespace WeightedRandom
}  // namespace vmag
