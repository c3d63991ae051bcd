/*
 * Feeds small YAML texts to the content reader and checks both the objects that it builds and the
 * complaints that it makes. SampleTable and Sample are registered here as an asset and a
 * component, so that the texts can name them, and between them they cover enums, lists, nested
 * structs, curves, references and scene events. Build turns a text into objects, and its errors
 * are collected with TakeErrors; the ParseYaml tests go below that, to the syntax alone, where a
 * mistake is thrown as a ContentError.
 */
#include "engine/core/Curve.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// An asset small enough to be written in place. Its two ways to be invalid are told apart in the
// tests: a missing price breaks Required, a negative one is read and then rejected by the rule.
class SampleTable : public Asset {
public:
    int price = 1;

    void Check(Problems& problems) const {
        if (price < 0) problems.push_back("the price is negative");
    }
    static void Describe(Type<SampleTable>& type) {
        type.Field("price", &SampleTable::price).Required();
        type.Rule(&SampleTable::Check);
    }
};
REGISTER_TYPE(SampleTable);

class Sample : public Component {
public:
    // The values have a gap, so reading Fast by its position in the list instead of its value
    // would give 1 and not 5.
    enum class Mode { Slow, Fast = 5 };
    struct Link {
        Ref<Sample> to;
        Color color;

        // The order of the fields matters: a link written as a list, such as [/Outside], fills
        // them from the first one on, here `to`.
        static void Describe(Type<Link>& type) {
            type.Field("to", &Link::to);
            type.Field("color", &Link::color);
        }
    };

    Mode mode = Mode::Slow;
    std::vector<Link> links;
    Curve curve;
    Ref<SampleTable> table;
    SceneEventOf<int> onCounted;
    int total = 0;

    // Called through the scene event by the name under which Describe registers it. It adds up, so
    // a call made twice shows in the total.
    void Add(int amount) { total += amount; }

    static void Describe(Type<Sample>& type) {
        type.Field("mode", &Sample::mode);
        type.Field("links", &Sample::links);
        type.Field("curve", &Sample::curve);
        type.Field("table", &Sample::table);
        type.Field("onCounted", &Sample::onCounted);
        // State differs from a field: content may not set it, and a spawned copy starts with the
        // default, but a Place can still reach it by path.
        type.State("total", &Sample::total);
        type.Operation("Add", &Sample::Add);
    }
};
REGISTER_TYPE(Sample);

using ReaderTest = SceneTest;

TEST_F(ReaderTest, ACopyRefersToItsOwnPartsAndSharesTheRest) {
    Object& original = Build(R"(
      - name: Top
        components:
          Sample:
            mode: Fast
            links: [{to: ./Part, color: "#ff000080"}, [/Outside]]
            curve: [[0, 1], [2, 3]]
            table: {price: 4}
            onCounted: [{target: ./Part, call: Sample.Add}, {target: "./Part#second", call: Sample.Add, with: 100}]
        children: [{name: Part, components: {Sample: {}, "Sample#second": {}}}]
        set: {Part/Sample.mode: Fast, Part/position: [1, 2]}
      - {name: Outside, components: {Sample: {}}})");
    // The copy must not take this over; its total is expected to be 0.
    original.Get<Sample>()->total = 9;

    Object& copy = Spawn(original);
    Sample& sample = *copy.Get<Sample>();
    const auto parts = copy.Child(0).GetAll<Sample>();
    // `./Part` is resolved within the tree, so the copy's link leads to the copy's own child,
    // whereas `/Outside` and the table stay shared with the original.
    EXPECT_EQ(sample.links.at(0).to, parts.at(0));
    EXPECT_EQ(sample.links.at(1).to->Owner().name, "Outside");
    EXPECT_EQ(sample.table, original.Get<Sample>()->table);
    EXPECT_EQ(sample.curve.Evaluate(1), 2);
    EXPECT_EQ(sample.total, 0);
    EXPECT_EQ(parts.at(0)->mode, Sample::Mode::Fast);
    EXPECT_EQ(parts.at(0)->Position(), Vec3(1, 2, 0));

    sample.onCounted.Raise(3);
    // The first call has no `with` and receives the raised 3; the second replaces it with its own
    // 100.
    EXPECT_EQ(parts.at(0)->total, 3);
    EXPECT_EQ(parts.at(1)->total, 100);
    EXPECT_EQ(original.Child(0).Get<Sample>()->total, 0);

    EXPECT_EQ(ToText(Place(sample).Find("links.0.to.total")->Get()), "3");
    EXPECT_TRUE(Place(sample).Find("links.0.color.g")->Set(1.f));
    // Green alone was set, so red ff and alpha 80 keep the values from the text.
    EXPECT_EQ(sample.links[0].color.ToHex(), "#FFFF0080");
    // The list has two links, so index 2 finds no place.
    EXPECT_FALSE(Place(sample).Find("links.2"));
}

TEST_F(ReaderTest, AMistakeIsNamedWithItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Sampel: {}", "no component type \"Sampel\""},
        {"Sample: {total: 1}", "Sample has no field \"total\"; expected one of mode, links"},
        {"Sample: {mode: Quick}", "expected one of Slow, Fast, not \"Quick\""},
        {"Sample: {links: 3}", "expected a list"},
        {"Sample: {links: [{to: ./Nowhere}]}", "no object or template \"./Nowhere\""},
        {"Sample: {table: prices}", "no SampleTable \"prices\""},
        {"Sample: {table: {}}", "needs a value for \"price\""},
        {"Sample: {table: {price: 1.5}}", "expected a whole number"},
        {"Sample: {table: {price: -1}}", "the price is negative"},
        {"Sample: {onCounted: [{call: Sample.Sub}]}", "no operation \"Sub\""},
        {"Sample: {onCounted: [{call: Sample.Add, with: many}]}", "expected a whole number"},
    };
    for (const auto& [component, complaint] : cases) {
        // The component always lands on the third line, which is why each error is expected at
        // test:3.
        Build("name: Broken\ncomponents:\n  " + component);
        // There must be exactly one error, and the last condition refuses a message that gives its
        // place twice.
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(testing::StartsWith("test:3: "), HasSubstr(complaint),
                                                             testing::Not(testing::ContainsRegex("test:.*test:")))));
    }
}

TEST_F(ReaderTest, AMistakeThatAnAnchorSharesIsToldOnceAndAtItsPlace) {
    Build(R"(
      name: Top
      components: {Sample: &fields {mode: Quick}}
      children:
        - {name: A, components: {Sample: *fields}}
        - {name: B, components: {Sample: {<<: *fields, table: {price: 2}}}}
        - {name: C, components: {"Sample#own": {<<: *fields}}})");
    EXPECT_THAT(TakeErrors(), ElementsAre("test:3: mode: expected one of Slow, Fast, not \"Quick\""));

    // A problem that names a place of its own is told there.
    Build("name: Top\ncomponents:\n  Animator:\n    states:\n      Open: {keys: {Lid/scale: [[0, 1]]}}");
    EXPECT_THAT(TakeErrors(), ElementsAre("test:5: Animator on //Top: Top has no child \"Lid\""));
}

TEST(ParseYaml, ABracketLeftOpenIsToldWhereItOpens) {
    using testing::Not;
    using testing::StartsWith;
    const std::pair<std::string, testing::Matcher<std::string>> cases[] = {
        {"a: 1\nb: {x: [1, 2], y: 3\nc: 4\n",
         StartsWith("test:2: this \"{\" is not closed (the parser gave up at line 3: ")},
        {"list:\n  - [1, 2,\n     3\n  - [4]\n",
         StartsWith("test:2: this \"[\" is not closed (the parser gave up at line 4: ")},
        {"a: [1, 2\n\n# the end\n", StartsWith("test:1: this \"[\" is not closed (the parser gave up at line 4: ")},
        // Brackets that quotes, comments, block texts and plain texts hold are no brackets.
        {"a: \"[\" # {\nb: |\n  {[\nc: it's x[y\nd: 'it''s {'\ne: {f: &g 1, h: *g, i: [{j: 2}]\nk: 3\n",
         StartsWith("test:6: this \"{\" is not closed")},
        // A mistake on a line that an open bracket goes on to is where the parser stopped.
        {"a: {b: 1,\n    c: 2 d: 3}\n", testing::AllOf(StartsWith("test:2: "), Not(HasSubstr("not closed")))},
        {"a: [1, 2] ]\n", testing::AllOf(StartsWith("test:1: "), Not(HasSubstr("not closed")))},
        // The parser would end the file's document early and take what follows for another one.
        {"- a\n- b\nc: 1\n", StartsWith("test:3: expected the end of the file")},
    };
    for (const auto& [text, complaint] : cases) {
        try {
            ParseYaml(text, "test");
            // Reached only if the parser accepted the text.
            ADD_FAILURE() << "no mistake found in " << text;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), complaint) << text;
        }
    }
}

TEST_F(ReaderTest, HostileYamlIsRefused) {
    std::string bomb = "a0: &a0 [x, x]\n";
    // Each anchor holds the one before it twice, so the sizes double: a0 has 2 values, a1 has 4,
    // and a39 would have 2^40, out of a text of only 40 lines.
    for (int i = 1; i < 40; ++i) bomb += fmt::format("a{0}: &a{0} [*a{1}, *a{1}]\n", i, i - 1);
    // Beside it stand 500 nested brackets, an anchor that contains itself, and a key given twice.
    for (const std::string& text : {bomb, std::string(500, '['), std::string("&a [*a]"), std::string("{a: 1, a: 2}")}) {
        EXPECT_THROW(ParseYaml(text, "test"), ContentError);
    }
}

}  // namespace
}  // namespace vmag
