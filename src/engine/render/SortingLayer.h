#pragma once

#include <optional>
#include <string_view>

namespace vmag {

// One of the layers that content/sorting-layers.yaml lists from back to front; "Default" unless another is named.
class SortingLayer {
public:
    SortingLayer() = default;
    // An unknown name logs an error and gives the default layer.
    explicit SortingLayer(std::string_view name);

    static std::optional<SortingLayer> Find(std::string_view name);

    std::string_view Name() const;
    // Higher is further to the front; the default layer is 0.
    int Rank() const { return m_rank; }
    bool operator==(const SortingLayer&) const = default;

private:
    int m_rank = 0;
};

}  // namespace vmag
