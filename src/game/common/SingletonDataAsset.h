#pragma once

#include "engine/content/Content.h"

namespace vmag {

// The base of a configuration table of which the game has exactly one.
template <class T>
class SingletonDataAsset : public Asset {
public:
    // Set by every fresh lookup; whoever keeps subscriptions on the asset renews them and clears it.
    static inline bool InstanceSwitch = false;

    // None when the content has no such table.
    static Ref<T> Instance() {
        if (!_instance) {
            _instance = Content::FirstAsset<T>();
            InstanceSwitch = true;
        }
        return _instance;
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace vmag
