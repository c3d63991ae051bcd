#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/scene/Object.h"
#include "packages/binding/DataVariant.h"

// Lets the registry create a source class. It goes in the class's .cpp, inside the namespace.
#define REGISTER_DATA_SOURCE(T) \
    [[maybe_unused]] static const bool kRegistered##T = ::vmag::DataSourceUtils::Register<T>()

namespace vmag {

// A registered source class.
struct DataSourceType {
    const std::type_info* type = nullptr;
    std::shared_ptr<IDataSource> (*create)() = nullptr;

    // Whether it is declared inside another class.
    bool IsNested() const;
};

namespace DataSourceUtils {

enum class Operator { None, EqualTo, NotEqualTo, LessThan, LessThanOrEqualTo, GreaterThan, GreaterThanOrEqualTo };

bool PerformOperation(Operator op, const DataVariant& input, const DataVariant& value);
// A blank term gives ""; there is no table to translate any other with.
std::string GetTranslationIfAvailable(const std::string& term);
// "root.Canvas.Panel.Label."
std::string FullNameAndPath(const Object& object);

void AddDataSourceType(DataSourceType type);
// In order of registration.
const std::vector<DataSourceType>& GetAllDataSourceTypes();

template <class T>
bool Register() {
    AddDataSourceType({&typeid(T), []() -> std::shared_ptr<IDataSource> { return std::make_shared<T>(); }});
    return true;
}

// The registered classes below Target, without Target itself.
template <class Target>
std::vector<DataSourceType> GetTypesInheritedFrom(bool includeNested) {
    std::vector<DataSourceType> types;
    for (const DataSourceType& type : GetAllDataSourceTypes()) {
        if (*type.type == typeid(Target) || (type.IsNested() && !includeNested)) continue;
        if (std::is_same_v<Target, IDataSource> || std::dynamic_pointer_cast<Target>(type.create()))
            types.push_back(type);
    }
    return types;
}

// Looks from `start` upward for a T1 or else a T2, and sets only the first one found.
template <class T1, class T2>
bool GetFirstComponentOfAnyInParent(Ref<Object> start, Ref<T1>& first, Ref<T2>& second) {
    first = nullptr;
    second = nullptr;
    for (Ref<Object> object = start; object; object = object->Parent()) {
        if ((first = object->Get<T1>()) || (second = object->Get<T2>())) return true;
    }
    return false;
}

}  // namespace DataSourceUtils
}  // namespace vmag
