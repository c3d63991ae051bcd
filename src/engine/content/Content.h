#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Type.h"
#include "engine/scene/Object.h"

// Templates and assets by name. Each is loaded on first use, once, and then kept; docs/content.md has the formats.
namespace vmag::Content {

// None when there is no such template. Copy it with Spawn.
Ref<Object> FindTemplate(const std::string& name);
// Whether there is no such template only because its file, or one that its top places, did not parse.
bool IsUnreadTemplate(const std::string& name);
// A template from a description that is no file of ours.
Object& BuildTemplate(const Node& document);
// A dormant object whose children are the scene's top objects.
Object& BuildScene(const Node& document);

Ref<Asset> FindAsset(const TypeInfo& type, const std::string& name);
// An asset without a file. Its `type` entry may be left out when `expected` is that type. Throws a ContentError.
Ref<Asset> BuildAsset(const Node& description, const TypeInfo* expected);
// Whether the asset is missing, or cannot be made, only because a table that it is in or based on did not parse.
bool IsUnread(const std::string& name);
bool IsUnread(const Node& description);
// The loaded assets of a type, in order of loading.
std::vector<Ref<Asset>> LoadedAssets(const TypeInfo& type);
// Loads the tables' assets of exactly that type.
void LoadTables(const TypeInfo& type);
// The names of all assets in the tables.
std::vector<std::string> TableAssetNames();
// Keeps an asset made in code for as long as the loaded ones.
Asset& Adopt(std::unique_ptr<Asset> asset);

// None when there is no T of that name.
template <class T>
Ref<T> FindAsset(const std::string& name) {
    return FindAsset(TypeOf<T>(), name).template As<T>();
}

// All assets of type T that the tables hold or that are otherwise loaded.
template <class T>
std::vector<Ref<T>> AllAssets() {
    LoadTables(TypeOf<T>());
    std::vector<Ref<T>> all;
    for (const Ref<Asset>& asset : LoadedAssets(TypeOf<T>())) all.push_back(asset.As<T>());
    return all;
}

// The first loaded asset of type T, from the tables if need be; none when there is none.
template <class T>
Ref<T> FirstAsset() {
    if (LoadedAssets(TypeOf<T>()).empty()) LoadTables(TypeOf<T>());
    const auto loaded = LoadedAssets(TypeOf<T>());
    return loaded.empty() ? Ref<T>() : loaded.front().template As<T>();
}

template <class T>
T& CreateAsset() {
    return static_cast<T&>(Adopt(std::make_unique<T>()));
}

}  // namespace vmag::Content
