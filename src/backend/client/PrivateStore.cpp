/*
 * Keeps a map of texts as one JSON object that is read and written whole: Set loads everything,
 * changes one key and passes the result to Replace. Once a write fails, the path is cleared, and
 * from then on All and Replace work on the map in memory.
 */
#include "backend/client/PrivateStore.h"

#include "backend/client/Json.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFiles.h"

namespace vmag {

PrivateStore::Values PrivateStore::All() const {
    if (m_file.empty()) return m_inMemory;
    // Parsing does not throw here, so a missing file or one that holds no JSON object reads as an
    // empty map.
    return TextMembers(Json::parse(Files::Read(m_file).value_or(""), nullptr, false));
}

void PrivateStore::Set(const std::string& key, const std::string& value) {
    Values values = All();
    values[key] = value;
    Replace(values);
}

void PrivateStore::Replace(const Values& values) {
    if (values == All()) return;
    if (!m_file.empty() &&
        !Files::WriteAtomically(m_file, Serialize(values), {.permissions = 0600, .mustLand = true})) {
        Log::Info("Cannot write {}; it lasts for this run only", std::exchange(m_file, ""));
    }
    if (m_file.empty()) m_inMemory = values;
}

std::string PrivateStore::GetOrKeep(const std::string& key, const std::string& firstValue) {
    if (Get(key).empty()) Set(key, firstValue);
    return Get(key);
}

}  // namespace vmag
