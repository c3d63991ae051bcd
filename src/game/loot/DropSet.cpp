/*
 * Turns the JSON text of a drop set into Drop records and registers the loot assets with the type
 * system. Loading and parsing are separate steps: LoadText only fetches the raw text, and
 * DropSet::FromJson interprets it when someone asks. The helpers let JSON errors escape, and
 * FromJson turns them into an empty result, so a caller gets a whole set or none.
 */
#include "game/loot/DropSet.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace vmag {
namespace {

using Json = nlohmann::json;

template <class T>
void Read(const Json& record, const char* name, T& field) {
    // The field's present value doubles as the default, so an absent name changes nothing. A name
    // that is present with a value of the wrong type throws, which makes FromJson reject the text.
    field = record.value(name, field);
}

// A key is [time, value], or [time, value, in slope, out slope].
Curve ReadCurve(const Json& keys) {
    Curve curve;
    for (const Json& entry : keys) {
        Curve::Key& key = curve.keys.emplace_back();
        key.time = entry.at(0);
        key.value = entry.at(1);
        // Slopes come as a pair: an entry of three numbers fails at index 3 and throws, while one
        // of two keeps the key's default slopes.
        if (entry.size() > 2) {
            key.inSlope = entry.at(2).get<float>();
            key.outSlope = entry.at(3).get<float>();
        }
    }
    return curve;
}

Drop ReadDrop(const Json& record) {
    Drop drop;
    Read(record, "Name", drop.Name);
    Read(record, "MinDrops", drop.MinDrops);
    Read(record, "MaxDrops", drop.MaxDrops);
    Read(record, "MaxCurveShift", drop.MaxCurveShift);
    // Without a curve in the record the drop gets one with no keys, not an error.
    drop.DropAmountCurve = ReadCurve(record.value("DropAmountCurve", Json::array()));
    Read(record, "StartDrops", drop.StartDrops);
    Read(record, "EndDrops", drop.EndDrops);
    Read(record, "CapPerWave", drop.CapPerWave);
    Read(record, "EarlyWeighting", drop.EarlyWeighting);
    return drop;
}

std::unique_ptr<DropSetText> LoadText(const std::string& name) {
    std::optional<std::string> text = Files::Read(Files::ContentPath("drops/" + name + ".json"));
    // Only an unreadable file fails here. Malformed JSON still loads as an asset and is first
    // noticed when FromJson parses it.
    if (!text) return nullptr;
    auto asset = std::make_unique<DropSetText>();
    asset->text = std::move(*text);
    return asset;
}

}  // namespace

REGISTER_TYPE(DropSetText);
REGISTER_TYPE(DropSetWeighting);
REGISTER_TYPE(DropSetCreator);

void Drop::Describe(Type<Drop>& type) {
    type.Field("Name", &Drop::Name);
    type.Field("MinDrops", &Drop::MinDrops);
    type.Field("MaxDrops", &Drop::MaxDrops);
    type.Field("MaxCurveShift", &Drop::MaxCurveShift);
    type.Field("DropAmountCurve", &Drop::DropAmountCurve);
    type.Field("StartDrops", &Drop::StartDrops);
    type.Field("EndDrops", &Drop::EndDrops);
    type.Field("CapPerWave", &Drop::CapPerWave);
    type.Field("EarlyWeighting", &Drop::EarlyWeighting);
}

void DropSet::Describe(Type<DropSet>& type) {
    type.Field("FilePath", &DropSet::FilePath);
    type.Field("LuckModifier", &DropSet::LuckModifier);
    type.Field("LevelupDrop", &DropSet::LevelupDrop);
    type.Field("WeaponDrop", &DropSet::WeaponDrop);
    type.Field("SuperDrop", &DropSet::SuperDrop);
    type.Field("Drops", &DropSet::Drops);
}

void DropSetText::Describe(Type<DropSetText>& type) {
    type.Field("text", &DropSetText::text);
    type.Loader(LoadText);
}

void DropSetWeighting::Describe(Type<DropSetWeighting>& type) {
    type.Field("WeightingCurve", &DropSetWeighting::WeightingCurve);
}

void DropSetCreator::Describe(Type<DropSetCreator>& type) {
    type.Field("AllDrops", &DropSetCreator::AllDrops);
    type.Field("CurrentDropSet", &DropSetCreator::CurrentDropSet);
}

int Drop::DropAmount(float luck) const {
    // From 0 to 2 drops, a luck of 0.8 gives 1.6, which rounds to 2. From 0 to 10, a luck of 0.95
    // gives 9.5, which is cut to 9, so there the top needs a luck of 1.
    const float amount = Lerp(MinDrops, MaxDrops, luck);
    // Rounding a narrow range down would all but rule out its top.
    return MaxDrops == 1 || MaxDrops - MinDrops <= 2 ? RoundToInt(amount) : FloorToInt(amount);
}

std::optional<DropSet> DropSet::FromJson(std::string_view text) {
    try {
        const Json record = Json::parse(text);
        DropSet set;
        Read(record, "FilePath", set.FilePath);
        Read(record, "LuckModifier", set.LuckModifier);
        // An absent drop is read from an empty object and so ends up with the defaults of Drop.
        set.LevelupDrop = ReadDrop(record.value("LevelupDrop", Json::object()));
        set.WeaponDrop = ReadDrop(record.value("WeaponDrop", Json::object()));
        set.SuperDrop = ReadDrop(record.value("SuperDrop", Json::object()));
        for (const Json& drop : record.value("Drops", Json::array())) set.Drops.push_back(ReadDrop(drop));
        return set;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace vmag
