#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Paint.h"

namespace vmag {

// Whole pixels from the picture's lower left; the right and top edges are outside.
struct ClipBox {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool Empty() const { return right <= left || top <= bottom; }
    bool operator==(const ClipBox&) const = default;
};

// A vertex as the device takes it: in clip space, its colour premultiplied, with alpha 0 when it is to be added.
struct DeviceVertex {
    Vec4 position;
    Vec2 uv;
    Pixel color;
};

// One draw call: the indices from `firstIndex` up to the next batch's.
struct Batch {
    Paint paint;
    ClipBox clip;
    uint32_t firstIndex = 0;
};

// One frame's triangles, ready for the device.
struct DrawList {
    std::vector<DeviceVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;

    // Makes the indices added next part of a batch with this paint and clip.
    void Use(const Paint& paint, const ClipBox& clip);
    void Clear();
};

}  // namespace vmag
