#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace vmag {

// Typed views of one preference. Reading a missing key first stores its default. Content: the key.
struct PrefStorage {
    std::string Name;

    int IntValue() const;
    float FloatValue() const;
    bool BoolValue() const { return IntValue() == 1; }
    std::string StringValue() const;

    void SetIntValue(int value) const;
    void SetFloatValue(float value) const;
    void SetBoolValue(bool value) const { SetIntValue(value ? 1 : 0); }
    void SetStringValue(std::string_view value) const;

    static void Describe(Type<PrefStorage>& type);
};

}  // namespace vmag
