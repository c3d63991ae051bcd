/*
 * Joins a Scroller to a Carousel of book cells and checks where swipes and scrolls end. The
 * scroller reports its position, the carousel hands its cells their places in the view, and a cell
 * writes its place into the shared Shelf under its title, where the tests read it. A place of 0.5
 * is the middle.
 */
#include "engine/ui/Carousel.h"

#include "engine/ui/Scroller.h"
#include "support/InterfaceTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;

struct Shelf {
    std::map<std::string, float> positions;
};

class BookCell : public CarouselCell<std::string, Shelf> {
public:
    void UpdateContent(const std::string& item) override { m_title = item; }
    void UpdatePosition(float position) override { context->positions[m_title] = position; }

private:
    std::string m_title;
};
REGISTER_TYPE(BookCell);

class BookCarousel : public Carousel<std::string, Shelf> {
public:
    Ref<Object> cell;

private:
    Ref<Object> CellTemplate() const override { return cell; }
};

class CarouselTest : public InterfaceTest {
public:
    CarouselTest() {
        Object& view = BuildCanvas("[{components: {Scroller: {dragDistance: 400}}}]").Child(0);
        scroller = view.Get<Scroller>();
        carousel = view.Add<BookCarousel>();
        carousel->cell = Build("{active: false, components: {BookCell: {}}}");
        carousel->cellContainer = view;
        carousel->cellSpacing = 400;
        carousel->SetItems({"a", "b", "c"});
        scroller->SetItemCount(3);
        scroller->onPositionChanged.Subscribe(carousel.Pointer(), &BookCarousel::UpdatePosition);
        scroller->onSelectionChanged.Subscribe(&listener, [this](int index) { selections.push_back(index); });
    }

    // Rest frames before the release let the finger's speed die down; with none, the swipe ends as
    // a flick.
    void Swipe(float distance, int frames, int restFrames) {
        Press(kMiddle);
        MoveBy({distance, 0}, frames);
        Step(restFrames);
        Release();
        RunFor(0.5f);
    }

    Ref<Scroller> scroller;
    Ref<BookCarousel> carousel;
    std::vector<int> selections;
};

TEST_F(CarouselTest, ItSnapsToTheNearestItemOrTheOneItIsFlickedTo) {
    // Items are 400 apart. Slow drags settle on the nearest: 150 stays on 0 and 300 goes on to 1.
    // The flick of 120 reaches 2 although it is less than half an item, and the last flick cannot
    // pass the end.
    Swipe(-150, 10, 30);
    Swipe(-300, 10, 30);
    Swipe(-120, 4, 0);
    Swipe(-500, 4, 0);
    EXPECT_THAT(selections, ElementsAre(0, 1, 2, 2));
    EXPECT_EQ(scroller->ScrollPosition(), 2);
}

TEST_F(CarouselTest, CellsLearnTheirPlacesAsItScrolls) {
    scroller->ScrollTo(1, 0.35f);
    RunFor(0.1f);
    EXPECT_THAT(carousel->context.positions["b"], testing::AllOf(testing::Gt(0.5f), testing::Lt(1)));
    RunFor(0.3f);
    // One item of spacing is half of the range, so with b at 0.5 its neighbours are at 0 and 1.
    EXPECT_EQ(carousel->context.positions, (std::map<std::string, float>{{"a", 0}, {"b", 0.5f}, {"c", 1}}));
    EXPECT_THAT(carousel->cellContainer->Child(2).LocalPosition(), IsAt(400, 0));
}

TEST_F(CarouselTest, HiddenOnItsWayItComesBackOnTheItem) {
    scroller->ScrollTo(2, 0.35f);
    Step(3);
    // Hidden after three frames of the scroll, the view must come back settled on the target and
    // not between two items.
    scroller->Owner().SetActive(false);
    scroller->Owner().SetActive(true);
    EXPECT_EQ(carousel->context.positions["c"], 0.5f);
}

}  // namespace
}  // namespace vmag
