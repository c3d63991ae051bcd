#pragma once

namespace vmag {

class Object;

// Copies an object tree under `parent` through its type descriptions, without waking it.
Object& CopyDormant(const Object& original, Object& parent);

}  // namespace vmag
