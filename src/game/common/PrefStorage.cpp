/*
 * Passes reads and writes straight to Preferences under Name and keeps no value of its own, so two
 * objects with the same Name share one value.
 */
#include "game/common/PrefStorage.h"

#include "engine/core/Type.h"
#include "engine/platform/Preferences.h"

namespace vmag {

void PrefStorage::Describe(Type<PrefStorage>& type) {
    type.Field("Name", &PrefStorage::Name).Shorthand();
}

int PrefStorage::IntValue() const {
    if (!Preferences::Has(Name)) SetIntValue(0);
    return Preferences::GetInt(Name);
}

float PrefStorage::FloatValue() const {
    if (!Preferences::Has(Name)) SetFloatValue(0);
    return Preferences::GetFloat(Name);
}

std::string PrefStorage::StringValue() const {
    if (!Preferences::Has(Name)) SetStringValue("");
    return Preferences::GetString(Name);
}

// Booleans come through here as 1 or 0. BoolValue accepts only 1 as true, so a stored 2 reads as
// false.
void PrefStorage::SetIntValue(int value) const {
    Preferences::SetInt(Name, value);
}
void PrefStorage::SetFloatValue(float value) const {
    Preferences::SetFloat(Name, value);
}
void PrefStorage::SetStringValue(std::string_view value) const {
    Preferences::SetString(Name, value);
}

}  // namespace vmag
