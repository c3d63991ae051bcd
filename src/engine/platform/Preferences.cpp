/*
 * Reads and writes touch one map in memory, and the disk comes in only through the file that
 * Attach opens. A setter raises the changed flag only when it alters the map. At the end of the
 * frame Commit passes the whole map to the file's writing thread, then asks what became of earlier
 * saves. Reset commits before it closes the file, and Attach begins with Reset, so late changes go
 * to the old folder, not the new one.
 */
#include "engine/platform/Preferences.h"

#include <memory>

#include "engine/platform/DataFiles.h"
#include "engine/platform/PreferenceFile.h"
#include "engine/scene/World.h"

namespace vmag {
namespace {

PreferenceMap values;
bool changed = false;
std::unique_ptr<PreferenceFile> file;

const FrameSystem kCommitPreferences(Phase::FrameEnd, &Preferences::Commit, 100);
const FrameSystem kResetPreferences(Phase::Reset, &Preferences::Reset, 100);

template <class T>
const T* Stored(std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T>
void Store(std::string_view key, T value) {
    // A key that holds another type gives null here, so an int 1 stored over a float 1.0 replaces
    // it and counts as a change. Not a number never equals itself, so storing it marks a change
    // each time.
    if (const T* stored = Stored<T>(key); stored && *stored == value) return;
    values.insert_or_assign(std::string(key), std::move(value));
    changed = true;
}

}  // namespace

Event<> Preferences::SavingFailed;
Event<> Preferences::SavedOnFullDisk;

int Preferences::GetInt(std::string_view key, int fallback) {
    const int* value = Stored<int>(key);
    return value ? *value : fallback;
}

int Preferences::GetCount(std::string_view key, int fallback) {
    // The fallback is clamped too: a stored 12000 gives 9999, and a fallback of -1 gives 0.
    return std::clamp(GetInt(key, fallback), 0, 9999);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const float* value = Stored<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Stored<std::string>(key);
    return value ? *value : std::string(fallback);
}

std::optional<PreferenceValue> Preferences::Find(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

bool Preferences::Has(std::string_view key) {
    return values.contains(key);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

void Preferences::Remove(std::string_view key) {
    if (values.erase(std::string(key)) > 0) changed = true;
}

void Preferences::Attach(const std::string& folder) {
    Reset();
    file = std::make_unique<PreferenceFile>(folder);
    // Reset has left the changed flag down, so loaded values are not written straight back.
    values = file->Load();
}

bool Preferences::SavingFails() {
    return file && file->IsFailing();
}

SavingFailure Preferences::SavingFailsBecause() {
    return file ? file->Failure() : SavingFailure{};
}

PreferencesFound Preferences::Found() {
    return file ? file->Found() : PreferencesFound{};
}

void Preferences::Commit() {
    if (changed && file) file->Save(values);
    changed = false;
    // The writer runs on its own thread, so the save handed over above may show its failure only
    // in a later call.
    if (file && file->TakeNewFailure()) SavingFailed.Raise();
    if (file && Files::TakeLandedOnFullDisk() && !file->IsFailing()) SavedOnFullDisk.Raise();
}

void Preferences::Reset() {
    Commit();
    // Destroying the file joins its thread, which first tries to write what was just committed.
    file.reset();
    values.clear();
}

}  // namespace vmag
