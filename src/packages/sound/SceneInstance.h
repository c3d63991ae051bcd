#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// The scene's one T: looked for on first use, and again once it has gone.
template <class T>
Ref<T> SceneInstance() {
    static Ref<T> cached;
    if (!cached) cached = Find<T>();
    return cached;
}

}  // namespace vmag
