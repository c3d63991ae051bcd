/*
 * Keeps the list of registered source classes, and compares values and spells out object paths for
 * the bindings.
 */
#include "packages/binding/DataSourceUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "packages/binding/DataSource.h"

namespace vmag {
namespace {

// A static inside the function exists by its first use. Registration runs while other .cpp files
// initialise their statics, in an order that is not fixed between them.
std::vector<DataSourceType>& RegisteredTypes() {
    static std::vector<DataSourceType> types;
    return types;
}

}  // namespace

bool DataSourceType::IsNested() const {
    return Contains(IDataSource::GetTypenamePath(*type), "/");
}

bool DataSourceUtils::PerformOperation(Operator op, const DataVariant& input, const DataVariant& value) {
    switch (op) {
        case Operator::None: return true;
        case Operator::EqualTo: return input == value;
        case Operator::NotEqualTo: return input != value;
        // Values of different types are unordered, so all four ordering tests are false for them:
        // int 1 is neither less than int64_t 2 nor greater or equal.
        case Operator::LessThan: return input.CompareTo(value) < 0;
        case Operator::LessThanOrEqualTo: return input.CompareTo(value) <= 0;
        case Operator::GreaterThan: return input.CompareTo(value) > 0;
        case Operator::GreaterThanOrEqualTo: return input.CompareTo(value) >= 0;
    }
    // Reached only with a value outside the enumeration.
    Log::Error("Invalid operator reached!");
    return false;
}

std::string DataSourceUtils::GetTranslationIfAvailable(const std::string& term) {
    return Trim(term).empty() ? "" : term;
}

std::string DataSourceUtils::FullNameAndPath(const Object& object) {
    // Recurses up to the topmost object, which supplies "root.", and appends one name per level on
    // the way back.
    return (object.Parent() ? FullNameAndPath(*object.Parent()) : "root.") + object.name + ".";
}

void DataSourceUtils::AddDataSourceType(DataSourceType type) {
    RegisteredTypes().push_back(type);
}

const std::vector<DataSourceType>& DataSourceUtils::GetAllDataSourceTypes() {
    return RegisteredTypes();
}

}  // namespace vmag
