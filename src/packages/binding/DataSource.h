#pragma once

#include <map>
#include <typeinfo>

#include "packages/binding/DataSourceUtils.h"
#include "packages/binding/DataValue.h"

namespace vmag {

// A group of named observable values, and the registry that keeps one source of each class for the life of the process.
class IDataSource {
public:
    // Raised once for each source that the registry creates.
    static inline Event<std::shared_ptr<IDataSource>> OnDataSourceAdded;

    IDataSource() = default;
    IDataSource(const IDataSource&) = delete;
    IDataSource& operator=(const IDataSource&) = delete;
    virtual ~IDataSource() = default;

    // Null for a name that the source does not have.
    IDataValue* GetDataValue(std::string_view key) const;
    std::string ClassName() const { return ShortTypeName(typeid(*this)); }

    // The source with that short name, created at the first lookup; null when no registered class has the name.
    static std::shared_ptr<IDataSource> GetDataSource(const std::string& key);
    static void PreloadDataSources();
    static void TriggerDataSourceAdded(const std::shared_ptr<IDataSource>& source) { OnDataSourceAdded.Raise(source); }

    // The class's name up to "DataSource".
    static std::string GetTypenameShortString(const std::type_info& type);
    // The short names of the enclosing classes and of the class itself, joined by "/".
    static std::string GetTypenamePath(const std::type_info& type);

    // Turns a value into what a member of `toType` takes, or into an empty one where there is no such conversion.
    // Numbers become bools by comparison with `compareTo`. Throws on a text that is no number and on a bad format.
    static DataVariant ConvertFromTo(const DataVariant& from, const TypeInfo& toType, std::string_view stringFormat,
                                     DataSourceUtils::Operator comparison, int compareTo);

protected:
    // A source's constructor names its values with this.
    void InitDataValues(std::map<std::string_view, IDataValue*> values) { m_values.merge(values); }

private:
    std::map<std::string_view, IDataValue*> m_values;
};

// The base of a source that code reaches by its class, T.
template <class T>
class DataSource : public IDataSource {
public:
    // Throws std::bad_cast when the registry has no T under T's short name.
    static T& Instance() {
        if (!s_instance) s_instance = dynamic_cast<T*>(GetDataSource(GetTypenameShortString(typeid(T))).get());
        if (!s_instance) throw std::bad_cast();
        return *s_instance;
    }

private:
    static inline T* s_instance = nullptr;
};

// The wallet as the screens see it.
class CurrencyDataSource : public DataSource<CurrencyDataSource> {
public:
    DataValue<int64_t> Coins;
    DataValue<int64_t> Gems;
    DataValue<int64_t> Energy;

    CurrencyDataSource() { InitDataValues({{"Coins", &Coins}, {"Gems", &Gems}, {"Energy", &Energy}}); }
};

// An array of these reorders or filters an array binding: each names the element that its slot shows.
class IndexDataSource : public IDataSource {
public:
    DataValue<int> Index;

    IndexDataSource() { InitDataValues({{"Index", &Index}}); }
};

}  // namespace vmag
