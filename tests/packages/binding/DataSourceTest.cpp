/*
 * Checks what bindings rest on: the registry that finds data sources by name, the change event of
 * a DataValue, and the conversion of values between types. Converted sends each case through
 * IDataSource::ConvertFromTo, and the tables compare its result with an expected variant or text.
 */
#include "packages/binding/DataSource.h"

#include "support/SceneTest.h"

namespace vmag {
namespace {

using DataSourceTest = SceneTest;
using DataSourceUtils::Operator;

enum class Rank { Low, High };

class WeatherDataSource : public DataSource<WeatherDataSource> {
public:
    class CloudDataSource : public IDataSource {};
};
REGISTER_DATA_SOURCE(WeatherDataSource);
using Cloud = WeatherDataSource::CloudDataSource;
REGISTER_DATA_SOURCE(Cloud);

template <class To>
DataVariant Converted(const DataVariant& from, std::string_view format = "") {
    // The operator and the 0 are fixed, so a number becomes a bool by asking whether it differs
    // from 0: 0.5 gives true.
    return IDataSource::ConvertFromTo(from, TypeOf<To>(), format, Operator::NotEqualTo, 0);
}

TEST_F(DataSourceTest, TheRegistryCreatesAndAnnouncesEachSourceOnce) {
    int announced = 0;
    IDataSource::OnDataSourceAdded.Subscribe(&listener, [&] { ++announced; });
    // Names are case-sensitive, and a nested source is not found by its last name alone.
    EXPECT_FALSE(IDataSource::GetDataSource("weather"));
    EXPECT_FALSE(IDataSource::GetDataSource("Cloud"));
    EXPECT_EQ(IDataSource::GetDataSource("Weather").get(), &WeatherDataSource::Instance());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(IDataSource::GetTypenamePath(typeid(Cloud)), "Weather/Cloud");
}

TEST_F(DataSourceTest, SettingAnEqualValueStillRaises) {
    DataValue<int> value;
    std::string heard;
    value.ValueChanged.Subscribe(&listener, [&](const DataVariant& now) { heard += now.ToString(); });
    value.SetValue(5);
    value.SetValue(5);
    EXPECT_EQ(heard, "55");
}

TEST_F(DataSourceTest, ConvertsBetweenTypes) {
    // An empty variant is the result where no conversion exists, as from int64_t to bool or from
    // an enum to float. A string is true when it is not empty, so "0" is true, and an array
    // becomes an int through its length.
    const std::pair<DataVariant, DataVariant> cases[] = {
        {Converted<bool>(0), false},
        {Converted<bool>(0.5f), true},
        {Converted<bool>(""), false},
        {Converted<bool>("0"), true},
        {Converted<bool>(DataArray()), false},
        {Converted<bool>(Rank::High), true},
        {Converted<bool>(int64_t{3}), {}},
        {Converted<int>(-2.9f), -2},
        {Converted<int>("12"), 12},
        {Converted<int>(Rank::High), 1},
        {Converted<int>(DataArray({1, 2, 3})), 3},
        {Converted<float>(7), 7.f},
        {Converted<float>(true), 1.f},
        {Converted<float>(Rank::High), {}},
        {Converted<Rank>(Rank::High), Rank::High},
        {Converted<std::string>({}, "x{0}"), ""},
        {Converted<std::string>(Rank::High), "High"},
    };
    for (size_t row = 0; row < std::size(cases); ++row) EXPECT_TRUE(cases[row].first == cases[row].second) << row;
    EXPECT_THROW(Converted<int>("2.5"), std::invalid_argument);
}

TEST_F(DataSourceTest, FormatsCutDecimalsOffWithoutRounding) {
    // T cuts toward zero, so -1.25 gives -1.2. The float nearest to 2.3 lies just below it, so one
    // decimal gives 2.2. T-1 acts like T0.
    const std::tuple<DataVariant, const char*, const char*> cases[] = {
        {3.14159, "{0:T2}", "3.14"}, {2.3f, "{0:T1}", "2.2"},    {9.99f, "{0:T0}", "9"},
        {9.99f, "{0:T-1}", "9"},     {-1.25f, "{0:T1}", "-1.2"}, {int64_t{1500}, "{0:N0} coins", "1,500 coins"},
    };
    for (const auto& [value, format, text] : cases) EXPECT_EQ(Converted<std::string>(value, format).ToString(), text);

    using testing::ThrowsMessage;
    // T needs a digit count and a floating-point value; an int is refused.
    EXPECT_THAT([] { Converted<std::string>(1.f, "{0:T}"); },
                ThrowsMessage<std::exception>("The format of 'T' is invalid."));
    EXPECT_THAT([] { Converted<std::string>(5, "{0:T2}"); },
                ThrowsMessage<std::exception>("The format of 'T2' is invalid."));
}

}  // namespace
}  // namespace vmag
