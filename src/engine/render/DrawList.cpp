#include "engine/render/DrawList.h"

namespace vmag {

void DrawList::Use(const Paint& paint, const ClipBox& clip) {
    // Adding is a matter of vertex alpha, so it needs no batch of its own.
    Paint merged = paint;
    if (merged.blend == BlendMode::Additive) merged.blend = BlendMode::Alpha;
    if (!batches.empty() && batches.back().paint == merged && batches.back().clip == clip) return;
    batches.push_back({merged, clip, static_cast<uint32_t>(indices.size())});
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

}  // namespace vmag
