/*
 * Finds sources by short name and creates them on demand. GetDataSource tries the live sources
 * first, then a table of creatable classes built from those that REGISTER_DATA_SOURCE recorded.
 * Both maps use the class name cut at "DataSource" as their key, so registration, lookup and
 * DataSource::Instance have to agree on it.
 */
#include "packages/binding/DataSource.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Strings.h"

namespace vmag {
namespace {

using Sources = std::map<std::string, std::shared_ptr<IDataSource>>;

Sources& LiveSources() {
    static Sources sources;
    return sources;
}

// By short name; a later class replaces an earlier one.
const std::map<std::string, DataSourceType>& CreatableTypes() {
    // Built at the first call and then kept, so a class registered later is not found. Passing
    // false leaves out classes nested in others.
    static const auto types = [] {
        std::map<std::string, DataSourceType> byName;
        for (const DataSourceType& type : DataSourceUtils::GetTypesInheritedFrom<IDataSource>(false)) {
            byName[IDataSource::GetTypenameShortString(*type.type)] = type;
        }
        return byName;
    }();
    return types;
}

// CurrencyDataSource becomes Currency. Without that word find returns npos, and substr keeps the
// whole name.
std::string Shorten(const std::string& className) {
    return className.substr(0, className.find("DataSource"));
}

}  // namespace

REGISTER_DATA_SOURCE(CurrencyDataSource);
REGISTER_DATA_SOURCE(IndexDataSource);

IDataValue* IDataSource::GetDataValue(std::string_view key) const {
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? nullptr : entry->second;
}

std::shared_ptr<IDataSource> IDataSource::GetDataSource(const std::string& key) {
    if (const auto live = LiveSources().find(key); live != LiveSources().end()) return live->second;
    const auto type = CreatableTypes().find(key);
    if (type == CreatableTypes().end()) return nullptr;

    const auto source = type->second.create();
    // Stored before the event is raised, so a listener that looks up the same key gets this source
    // and does not create a second.
    LiveSources()[key] = source;
    TriggerDataSourceAdded(source);
    return source;
}

void IDataSource::PreloadDataSources() {
    // Goes through the ordinary lookup, so sources that are already live are kept.
    for (const auto& [name, type] : CreatableTypes()) GetDataSource(name);
}

std::string IDataSource::GetTypenameShortString(const std::type_info& type) {
    return Shorten(ShortTypeName(type));
}

std::string IDataSource::GetTypenamePath(const std::type_info& type) {
    // The demangled name is allocated with malloc and has to be released with free. It is null on
    // failure, and the raw name is then used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    std::vector<std::string> classes;
    // For a class vmag::Shop::ItemDataSource, vmag and the empty pieces between colons are
    // dropped, which leaves Shop/Item.
    for (const std::string& scope : Split(name ? name.get() : type.name(), ':')) {
        // Class names begin with a capital and namespaces do not.
        if (!scope.empty() && std::isupper(static_cast<unsigned char>(scope[0]))) classes.push_back(Shorten(scope));
    }
    return Join(classes, "/");
}

}  // namespace vmag
