/*
 * Builds rows, columns and fitters from YAML and compares the places and sizes they give with
 * worked-out numbers. Local positions are taken from the parent's middle, so a row 400 wide starts
 * at -200. After a change the tests step, call LayOutNow or read at once, depending on what must
 * be up to date by then.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Label.h"
#include "support/InterfaceTest.h"

namespace vmag {
namespace {

using LayoutTest = InterfaceTest;

TEST_F(LayoutTest, ARowClosesUpOnlyWhileItsLayoutIsOn) {
    BuildCanvas(R"(
      - name: Row
        components: {UiRect: {size: [400, 100]}, HorizontalLayout: {spacing: 10, padding: [20, 0, 0, 0], align: Left}}
        children:
          - {name: A, components: {UiRect: {size: [50, 20]}}}
          - {name: Loose, components: {UiRect: {size: [50, 20]}, LayoutItem: {ignore: true}}}
          - {name: B, components: {UiRect: {size: [30, 20]}}})");
    // Padding puts A at -180 to -130, and after a gap of 10 B covers -120 to -90, with its middle
    // at -105. Loose takes no room in the row.
    EXPECT_THAT(FindNamed("B")->LocalPosition(), IsAt(-105, 0));
    EXPECT_THAT(FindNamed("Loose")->LocalPosition(), IsAt(0, 0));

    Named<HorizontalLayout>("Row").SetEnabled(false);
    FindNamed("A")->SetActive(false);
    Step();
    EXPECT_THAT(FindNamed("B")->LocalPosition(), IsAt(-105, 0));

    Named<HorizontalLayout>("Row").SetEnabled(true);
    // With A hidden, B starts at -180, so its middle is -165. No step comes between, so the new
    // place must show at once.
    EXPECT_THAT(FindNamed("B")->LocalPosition(), IsAt(-165, 0));
}

TEST_F(LayoutTest, GrowingChildrenShareWhatIsLeft) {
    BuildCanvas(R"(
      - name: Row
        components: {UiRect: {size: [500, 100]}, HorizontalLayout: {stretch: true}}
        children:
          - {components: {UiRect: {size: [100, 20]}}}
          - {name: One, components: {LayoutItem: {grow: 1}}}
          - {name: Three, components: {LayoutItem: {grow: 3}}})");
    Step(3);
    // The fixed child leaves 400, which shares of 1 and 3 split into 100 and 300. At a width of
    // 300 only 200 is left, and One gets 50.
    EXPECT_THAT(Named("Three").Size(), IsAt(300, 100));

    Named("Row").SetWidth(300);
    Step();
    EXPECT_THAT(Named("One").Size(), IsAt(50, 100));
}

TEST_F(LayoutTest, AColumnFitsWrappedTextAndPicturesInOnePass) {
    BuildCanvas(R"(
      - name: Column
        components:
          UiRect: {size: [420, 0]}
          VerticalLayout: {padding: [10, 5, 10, 5], spacing: 10, stretch: true}
          ContentFitter: {height: true}
        children:
          - {name: Text, components: {Label: {text: One}, ContentFitter: {height: true}}}
          - {name: Picture, components: {AspectFitter: {aspectRatio: 2}}}
          - {name: Gap, components: {LayoutItem: {preferredHeight: 30}}})");
    Step();
    const float oneLine = Named("Text").Height();
    // The picture is 400 wide inside the padding and so 200 tall; 30 for the gap, 20 of spacing
    // and 10 of padding make it 260.
    EXPECT_NEAR(Named("Column").Height(), oneLine + 260, 0.01);

    Named<Label>("Text").text = "Far too many words to stay on one line";
    Named<LayoutItem>("Gap").preferredHeight = 50;
    LayOutNow(Named("Gap"));
    EXPECT_GT(Named("Text").Height(), 1.9f * oneLine);
    EXPECT_NEAR(Named("Column").Height(), Named("Text").Height() + 280, 0.01);
    // From the column's bottom edge up, 5 of padding and half of the gap's 50 make 30.
    EXPECT_NEAR(Named("Gap").ScreenCenter().y, 960 - Named("Column").Height() / 2 + 30, 0.01);
}

TEST_F(LayoutTest, AspectFittersFitOrCoverTheParent) {
    BuildCanvas(R"(
      - {name: Fit, components: {AspectFitter: {mode: FitInParent, aspectRatio: 2}}}
      - {name: Cover, components: {AspectFitter: {mode: CoverParent, aspectRatio: 2}}})");
    Step();

    // The parent is 1080 by 1920: fitting takes its width and halves it, covering takes its height
    // and doubles it.
    EXPECT_THAT(Named("Fit").Size(), IsAt(1080, 540));
    EXPECT_THAT(Named("Cover").Size(), IsAt(3840, 1920));
}

}  // namespace
}  // namespace vmag
