#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

// Game code counts and indexes with ints.
namespace vmag {

template <class Container>
int Count(const Container& items) {
    return static_cast<int>(items.size());
}

template <class Container>
bool HasIndex(const Container& items, int index) {
    return index >= 0 && index < Count(items);
}

// The entry nearest to `index`; throws for an empty list.
template <class Container>
decltype(auto) AtClamped(Container& items, int index) {
    return items.at(std::max(0, std::min(index, Count(items) - 1)));
}

// -1 when absent.
template <class T>
int IndexOf(const std::vector<T>& items, const std::type_identity_t<T>& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

template <class T>
bool Contains(const std::vector<T>& items, const std::type_identity_t<T>& item) {
    return IndexOf(items, item) >= 0;
}

// Removes the first equal entry and says whether there was one.
template <class T>
bool Remove(std::vector<T>& items, const std::type_identity_t<T>& item) {
    const int index = IndexOf(items, item);
    if (index >= 0) items.erase(items.begin() + index);
    return index >= 0;
}

}  // namespace vmag
