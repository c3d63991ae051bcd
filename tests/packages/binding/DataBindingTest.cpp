/*
 * Drives data bindings end to end: a test sets a value on a data source and reads what a binding
 * wrote to a label, a number or an object's active state. Simple bindings react at once, while
 * array lists create their rows over frames and need Step before a check. Label, Row and List
 * build scenes from YAML, Named and Indices build array values, and Shown turns a scene into one
 * string. The source behind `shelf` is a shared instance, so the tests set the values they rely
 * on.
 */
#include "packages/binding/DataBinding.h"

#include "packages/binding/DataBindingArray.h"
#include "packages/binding/DataBindingArrayEntry.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BoundLabel : public Component {
public:
    // The dash marks a label that no binding has written to, so an unbound row shows up in Shown.
    std::string text = "-";
    int number = 0;

    static void Describe(Type<BoundLabel>& type) {
        type.Field("text", &BoundLabel::text);
        type.Field("number", &BoundLabel::number);
    }
};
REGISTER_TYPE(BoundLabel);

class ShelfDataSource : public DataSource<ShelfDataSource> {
public:
    DataValue<std::string> Name;
    DataValue<int> Stock;
    DataValue<DataArray> Items;
    DataValue<DataArray> Order;

    ShelfDataSource() { InitDataValues({{"Name", &Name}, {"Stock", &Stock}, {"Items", &Items}, {"Order", &Order}}); }
};
REGISTER_DATA_SOURCE(ShelfDataSource);

class RareShelfDataSource : public ShelfDataSource {};

class DataBindingTest : public SceneTest {
public:
    // One element for each letter, named by it.
    static DataArray Named(std::string_view letters) {
        std::vector<DataVariant> elements;
        for (const char letter : letters) {
            // An upper-case letter gives the derived class, so Named("aB") holds one element of
            // each.
            auto element =
                std::isupper(letter) ? std::make_shared<RareShelfDataSource>() : std::make_shared<ShelfDataSource>();
            element->Name.SetValue({letter});
            elements.emplace_back(element);
        }
        return DataArray(elements);
    }

    static DataArray Indices(std::initializer_list<int> indices) {
        std::vector<DataVariant> elements;
        for (const int index : indices) {
            auto element = std::make_shared<IndexDataSource>();
            element->Index.SetValue(index);
            elements.emplace_back(element);
        }
        return DataArray(elements);
    }

    static std::string Shown(const Component& top) {
        std::string texts;
        for (const auto& label : top.Owner().GetAllInChildren<BoundLabel>()) texts += label->text;
        return texts;
    }

    BoundLabel& Label(const std::string& binding) {
        return *Build("components: {BoundLabel: {}, DataBinding: {" + binding + "}}").Get<BoundLabel>();
    }

    // Doubled braces come out of fmt::format as single ones. The default "{0}" goes in as an
    // argument, so it reaches the YAML unchanged.
    static Ref<DataBindingArrayChild> Row(const std::string& path, const std::string& format = "{0}") {
        const std::string yaml =
            fmt::format(R"({{name: Row, components: {{DataBindingArrayChild: {{m_dataPath: Shelf/Items}},
            BoundLabel: {{}}, DataBinding: {{m_propertyName: BoundLabel/text, m_dataPath: "{}", m_stringFormat: "{}"}}}}}})",
                        path, format);
        return Content::BuildTemplate(ParseYaml(yaml, "test")).Get<DataBindingArrayChild>();
    }

    DataBindingArray& List(const std::string& fields = "") {
        auto& list = BuildWith<DataBindingArray>("{" + fields + "}");
        list.m_itemTemplate = Row("^/Name");
        // The template is assigned after the build, so the list has to be refreshed to take it
        // into account.
        list.UpdateDataBinding();
        return list;
    }

    ShelfDataSource& shelf = ShelfDataSource::Instance();
};

TEST_F(DataBindingTest, ALabelFollowsTheWallet) {
    auto& coins = CurrencyDataSource::Instance().Coins;
    coins.SetValue(1500);
    auto& label = Label("m_propertyName: BoundLabel/text, m_dataPath: Currency/Coins, m_stringFormat: 'Coins: {0}'");
    auto& binding = *label.Get<DataBinding>();
    EXPECT_EQ(label.text, "Coins: 1500");
    // A format of blanks counts as no format.
    binding.SetStringFormat("  ");
    EXPECT_EQ(label.text, "1500");

    int writes = 0;
    binding.m_onValueChange.Subscribe(&listener, [&] { ++writes; });
    label.Owner().SetActive(false);
    // Both changes fall while the object is inactive and are missed. Activation reads the source
    // once, so the label jumps from 1500 to 2 with a single write.
    coins.SetValue(1);
    coins.SetValue(2);
    EXPECT_EQ(label.text, "1500");
    label.Owner().SetActive(true);
    EXPECT_EQ(label.text, "2");
    EXPECT_EQ(writes, 1);

    binding.SetIgnoreSourceUpdates(true);
    coins.SetValue(0);
    EXPECT_EQ(label.text, "2");
    binding.SetIgnoreSourceUpdates(false);
    EXPECT_EQ(label.text, "0");
}

TEST_F(DataBindingTest, AComparisonShowsAndHidesTheObject) {
    const std::string binding =
        "m_propertyName: GameObject/SetActive(), m_dataPath: Shelf/Stock, m_comparison: GreaterThanOrEqualTo, "
        "m_compareTo: 100";
    Object& plenty = Label(binding).Owner();
    Object& scarce = Label(binding + ", m_oppositeBoolValue: true").Owner();
    // 99 hides `plenty` and 100 must bring it back, so this binding has to keep reacting while its
    // own object is inactive, unlike the text binding above.
    for (const int stock : {99, 100, 0}) {
        shelf.Stock.SetValue(stock);
        EXPECT_EQ(plenty.IsActive(), stock == 100);
        EXPECT_EQ(scarce.IsActive(), stock != 100);
    }
}

TEST_F(DataBindingTest, AChangeIsAnnouncedEvenWhileItIsNotWritten) {
    Object& object = Build(R"(
      components:
        BoundLabel: {}
        DataBindingValueChanged: {m_propertyName: BoundLabel/number, m_dataPath: Shelf/Stock})");
    DataBindingValueChanged& binding = *object.Get<DataBindingValueChanged>();
    int announced = 0;
    binding.OnSourceValueChanged.Subscribe(&listener, [&] { ++announced; });
    // Announcing and writing are separate: 77 is announced once but reaches the number only when
    // updates are allowed again.
    binding.SetIgnoreSourceUpdates(true);
    ShelfDataSource::Instance().Stock.SetValue(77);
    EXPECT_EQ(announced, 1);
    EXPECT_NE(object.Get<BoundLabel>()->number, 77);
    binding.SetIgnoreSourceUpdates(false);
    EXPECT_EQ(object.Get<BoundLabel>()->number, 77);
}

TEST_F(DataBindingTest, AnIndexPicksAmongComponentsOfOneClass) {
    shelf.Name.SetValue("x");
    // Indices count from zero, so [1] is the second label. [5] has no match and leaves both labels
    // alone, hence "-x".
    Object& object = Build(R"(components: {BoundLabel: {}, BoundLabel#2: {},
        DataBinding: {m_propertyName: "BoundLabel[1]/text", m_dataPath: Shelf/Name},
        DataBinding#2: {m_propertyName: "BoundLabel[5]/text", m_dataPath: Shelf/Name}})");
    EXPECT_EQ(Shown(*object.Get<BoundLabel>()), "-x");
}

TEST_F(DataBindingTest, AFailedConversionIsLoggedAndSparesOtherBindings) {
    shelf.Name.SetValue("7");
    auto& number = Label("m_propertyName: BoundLabel/number, m_dataPath: Shelf/Name");
    auto& text = Label("m_propertyName: BoundLabel/text, m_dataPath: Shelf/Name");
    // The logged message contains the object's path, so the name is set before the conversion
    // fails.
    number.Owner().name = "Label";
    shelf.Name.SetValue("many");
    EXPECT_THAT(TakeErrors(), ElementsAre("DataConversion failed on 'root.Label.', property: 'BoundLabel/number'"));
    EXPECT_EQ(number.number, 7);
    EXPECT_EQ(text.text, "many");
}

TEST_F(DataBindingTest, AnArrayBuildsItsChildrenInBatchesAndRemovesThem) {
    shelf.Items.SetValue(Named("abcdefghij"));
    auto& list = List("m_childrenToInstantiateEachFrame: 3, m_numberChildren: true");
    std::vector<int> counts;
    list.m_onChildrenInstantiated.Subscribe(&listener, [&] { counts.push_back(-1); });
    // With three rows a batch, ten elements arrive as 3, 6, 9 and 10, one batch every second
    // frame. The -1 marks the event, which comes in the frame after the last batch and before that
    // frame's count.
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        counts.push_back(list.Owner().ChildCount());
    }
    EXPECT_THAT(counts, ElementsAre(3, 3, 6, 6, 9, 9, 10, -1, 10));
    EXPECT_EQ(Shown(list), "abcdefghij");
    EXPECT_EQ(list.Owner().Child(9).name, "Row9");

    shelf.Items.SetValue(Named("xy"));
    Step();
    EXPECT_EQ(Shown(list), "xy");
    shelf.Items.SetValue({});
    Step();
    EXPECT_THAT(list.Owner().Children(), IsEmpty());
}

TEST_F(DataBindingTest, AnArraysSettingsChooseItsElements) {
    shelf.Items.SetValue(Named("abcde"));
    shelf.Order.SetValue(Indices({4, 0, 2}));
    const std::pair<const char*, const char*> cases[] = {
        {"m_childIndexOverride: 2", "c"},
        {"m_childIndexOverride: 7", "-"},
        {"m_maxItems: 2", "ab"},
        {"m_maxItems: 7", "abcde--"},
        {"m_reverseOrder: true", "edcba"},
        {"m_indexSource: <none>", "abcde"},
        {"m_indexSource: Shelf/Order", "eac"},
        {"m_indexSource: Shelf/Order, m_maxItems: 4", "eac-"},
    };
    for (const auto& [fields, shown] : cases) {
        auto& list = List(fields);
        Step();
        EXPECT_EQ(Shown(list), shown) << fields;
    }
}

TEST_F(DataBindingTest, AnElementOfAnotherClassTakesItsOwnTemplate) {
    shelf.Items.SetValue(Named("aB"));
    const DataArray order = Indices({0});
    shelf.Order.SetValue(order);
    auto& list = List("m_indexSource: Shelf/Order, m_templateTypes: [RareShelfDataSource]");
    list.m_templateOverrides = {Row("^/Name", "*{0}")};
    Step(3);
    EXPECT_EQ(Shown(list), "a");
    // Only the index inside the existing element changes, not Order itself, so the list has to
    // notice changes in its index sources. Element 1 is of the rare class, so the row must now
    // come from the override.
    static_cast<IndexDataSource&>(*order.SourceAt(0)).Index.SetValue(1);
    Step(3);
    EXPECT_EQ(Shown(list), "*B");
}

TEST_F(DataBindingTest, AnEntryRebindsWhatLiesBelowItWhenItsIndexMoves) {
    const DataArray items = Named("ab");
    static_cast<ShelfDataSource&>(*items.SourceAt(0)).Items.SetValue(Named("x"));
    static_cast<ShelfDataSource&>(*items.SourceAt(1)).Items.SetValue(Named("y"));
    shelf.Items.SetValue(items);
    // Each ^ climbs one array entry: ^/Name reads the inner element x, ^^/Name the outer element
    // a. The inner entry's path runs through the element chosen by the outer one, so moving the
    // outer index to 1 has to rebind both labels.
    Object& cell = Build(R"(
components: {DataBindingArrayEntry: {m_dataPath: Shelf/Items}, DataBindingScrollItem: {}}
children:
  - components: {DataBindingArrayEntry: {m_dataPath: Shelf/Items/Items}}
    children:
      - components: {BoundLabel: {}, DataBinding: {m_propertyName: BoundLabel/text, m_dataPath: ^^/Name}}
      - components: {BoundLabel: {}, DataBinding: {m_propertyName: BoundLabel/text, m_dataPath: ^/Name}}
)");
    auto& scrollItem = *cell.Get<DataBindingScrollItem>();
    EXPECT_EQ(Shown(scrollItem), "ax");
    scrollItem.ScrollCellIndex(1);
    Step();
    EXPECT_EQ(Shown(scrollItem), "by");
}

}  // namespace
}  // namespace vmag
