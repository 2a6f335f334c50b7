

/*
 * Checks the scrolling lists, the carousel and the scroll view by what their cells show and where
 * they stand. In most list tests Numbers plays the data source: Change swaps its entries and
 * raises the change event, the list fetches them, and matching, filtering and sorting decide which
 * Number reaches which NumberCell. Shown then reads the cells back. The carousel tests look
 * figures up by the names of their items, and the scrolling tests measure positions against a view
 * 400 wide.
 */
#include "engine/animation/skeleton.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/kit_fixture.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"
#include "ui/kit/lists/carousel.hpp"
#include "ui/kit/lists/scrolling.hpp"

namespace mg::ui {
namespace {

using testing::ElementsAre;

// The tens of a number say which item it is.
struct Number : ScrollListDataProvider<int> {
    // Counts the calls of RebuildItem, which tells an item that was kept from one newly made.
    int rebuilt = 0;
};

struct NumberCell : ScrollCell<Number> {
    void Show(Number& item) override { shown = item.data; }
    int shown = -1;
};
MG_COMPONENT(NumberCell, Component, ReportClick);

struct NumberList : BaseScrollItemsList<Number, int> {};
MG_COMPONENT(NumberList, Component, scrollList);

// The list asks CreateItem for a new item and RebuildItem to refresh a matching old one. watchers
// rises and falls with the list's subscription: 1 means subscribed once, 0 that it let go.
struct Numbers : IScrollItemsDataSource<Number, int>,
                 IScrollRebuildableItemsDataSource<Number, int>,
                 IScrollItemsDataChangeNotifier,
                 IScrollItemsDataChangeTracker {
    std::vector<int> FetchNewItemsDataList() override { return entries; }
    std::shared_ptr<Number> CreateItem(const int& entry) override { return std::make_shared<Number>(Number{{entry}}); }
    void RebuildItem(Number& item, const int&) override { ++item.rebuilt; }
    void SubscribeToEvents() override { ++watchers; }
    void UnsubscribeFromEvents() override { --watchers; }

    std::vector<int> entries;
    int watchers = 0;
};

class Lists : public KitTest {
protected:
    // Four rows of 100 are in view.
    void Make(int count, std::string_view attributes = "") {
        DefineAsset("templates/cell.xml", R"(
            <Collider size="100"><NumberCell/><ScrollListPointerHandler onClick="ReportClick"/></Collider>)");
        list = &Spawn(fmt::format(R"(
            <Collider size="300 390">
              <Mask/> <NumberList scrollList="."/> <Object name="Cells"/>
              <ScrollList content="Cells" cellTemplate="cell" {}/>
            </Collider>)",
                                  attributes))
                    .Get<NumberList>();
        for (int i = 0; i < count; ++i) source->entries.push_back(i * 10);
        // Two values match when their tens agree: 19 / 10 and 10 / 10 are both 1, so an entry of
        // 19 updates the item made from 10. A test that wants a filter or a comparer sets it
        // before calling Make.
        list->Construct(source, filter, comparer,
                        [](const Number& item, int entry) { return item.data / 10 == entry / 10; });
        Step();
    }
    void Change(std::vector<int> entries) {
        source->entries = std::move(entries);
        source->OnItemsDataChanged.Raise();
    }
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto* cell : list->Object().FindAllInChildren<NumberCell>()) shown.push_back(cell->shown);
        return shown;
    }

    std::shared_ptr<Numbers> source = std::make_shared<Numbers>();
    NumberList::Filter filter;
    NumberList::Comparer comparer;
    Handle<NumberList> list;
};

TEST_F(Lists, TenThousandItemsNeverHaveMoreCellsThanFitTheView) {
    Make(10'000);
    EXPECT_THAT(Shown(), ElementsAre(0, 10, 20, 30));
    list->ScrollToCell(5'000, 0);
    EXPECT_THAT(Shown(), ElementsAre(50'000, 50'010, 50'020, 50'030));
    // The scroll takes 1000 milliseconds, so half way the first value is near 49,950, midway
    // between 50,000 and 49,900. After 1.1 seconds it has ended.
    list->ScrollToCell(4'990, 1000);
    Wait(0.5);
    EXPECT_NEAR(Shown().front(), 49'950, 10);
    Wait(0.6);
    EXPECT_THAT(Shown(), ElementsAre(49'900, 49'910, 49'920, 49'930));
    list->ScrollToCell(20'000, 0);
    EXPECT_EQ(Shown().back(), 99'990);
    // Four cells fill the view and one more may exist. Inactive cells are counted too, so spare
    // ones cannot pile up unnoticed.
    EXPECT_LE(list->Object().FindAllInChildren<NumberCell>(Inactive::Include).size(), 5u);
}

TEST_F(Lists, ASidewaysGridFillsColumnAfterColumn) {
    Make(20, R"(horizontal="true" lanes="0" spacing="20")");
    list->OnItemClick.Subscribe(this, [this](const auto& item) { Note(std::to_string(item->data)); });
    // Three cells of 100 with gaps of 20 take 340 of the height of 390, so a column holds three.
    // The taps hit the top and bottom of the first column and the middle of the second: items 0, 2
    // and 4.
    for (const Vec2 point : {Vec2(-100, 120), Vec2(-100, -120), Vec2(20, 0)}) driver.Tap(point);
    EXPECT_EQ(Heard(), "0 20 40");
    EXPECT_EQ(Shown().size(), 9u);
}

TEST_F(Lists, ARebuildReusesMatchingItemsAndThenFiltersAndSorts) {
    filter = [](const Number& item) { return item.data % 10 != 9; };
    comparer = [](const Number& a, const Number& b) { return a.data > b.data; };
    Make(3);
    const auto before = list->ItemsList();
    list->OnItemsListChanged.Subscribe(this, [this] { Note(fmt::format("{}", fmt::join(Shown(), ","))); });

    // The old 10 becomes 19, the old 20 becomes 21, and 30 is new. The filter sees the refreshed
    // values and drops 19, and the descending order leaves 30 and 21.
    Change({19, 21, 30});
    EXPECT_EQ(Heard(), "20,10,0") << "listeners come before the cells";
    EXPECT_THAT(Shown(), ElementsAre(30, 21));
    EXPECT_EQ(list->ItemsList()[1], before[0]);
    EXPECT_EQ(before[0]->rebuilt, 1);

    Change({10});
    EXPECT_NE(list->ItemsList()[0], before[1]) << "an item that was filtered out is gone";
    EXPECT_EQ(source->watchers, 1);
    list->Object().DestroyNow();
    EXPECT_EQ(source->watchers, 0);
    EXPECT_FALSE(source->OnItemsDataChanged.HasListeners());
}

TEST_F(Lists, TheSameCountKeepsThePlaceEvenWhileHiddenAndAnotherStartsOver) {
    Make(6);
    list->ScrollToCell(2, 0);
    list->Object().SetActive(false);
    // Six rows of 100 in a view of 390 can scroll by 210, so row 2 can stand at the top. Six new
    // entries keep that place; the five that follow send the list back to its start.
    Change({1, 11, 21, 31, 41, 51});
    list->Object().SetActive(true);
    EXPECT_THAT(Shown(), ElementsAre(21, 31, 41, 51));
    Change({2, 12, 22, 32, 42});
    EXPECT_THAT(Shown(), ElementsAre(2, 12, 22, 32));
    Change({});
    EXPECT_THAT(Shown(), ElementsAre());
}

TEST_F(Lists, ADragOnACellScrollsOnAfterTheCellHasLeftTheViewAndIsNoClick) {
    Make(100);
    Watch(list->OnItemClick, "click");
    driver.Press({0, 150});
    // The view ends at 195, so the pressed cell, which began between 95 and 195, is outside once
    // the pointer has risen by 150. The whole way of 380 passes three rows, which puts 30 first.
    driver.Move({0, 300});
    driver.Move({0, 530});
    EXPECT_EQ(Shown().front(), 30);
    driver.Release();
    EXPECT_FALSE(list->scrollList->Dragging());
    EXPECT_EQ(Heard(), "");
}

TEST_F(Lists, ClosingAListInTheMiddleOfADragTakesThePreviewAlong) {
    Do("show gallery/lists\nwait 0.5\npress \"~3. Capling\"\nmove Slot1");
    // The dragged copy of the row hangs directly under the screen and not in the list, so it does
    // not go merely because its list is destroyed.
    const auto previews = [] { return Visible("lists").NearestNamed("row").front()->Parent() == &Visible("lists"); };
    ASSERT_TRUE(previews());
    Visible("List").Destroy();
    Do("wait 0.1\nrelease");
    EXPECT_FALSE(IsVisible("row"));
    EXPECT_FALSE(IsVisible("Slot1/Card"));
}

struct NameCell : CellBase<std::string, CellContextBase<int>, int> {
    void UpdateContent(const std::string& item) override { _unitSkeletonContainer->Init(item, {}, false, 0); }
};
MG_COMPONENT(NameCell, CarouselCell);

struct NameCarousel : ScrollViewBase<std::string, CellContextBase<int>, int> {};
MG_COMPONENT(NameCarousel, Carousel);

class Carousels : public KitTest {
protected:
    NameCarousel& Make() {
        DefineAsset("templates/cell.xml", R"(
            <Use template="kit/widgets/carousel_cell">
              <NameCell animator="." button="." unitSkeletonContainer="Unit"/>
            </Use>)");
        SceneObject& object = Spawn(R"(
            <Use template="kit/widgets/carousel">
              <NameCarousel scroller="." cellContainer="Cells" cellPrefab="cell"/>
            </Use>)");
        auto& made = object.Get<NameCarousel>();
        made.OnSelectionChanged([this](int index) { Note(std::to_string(index)); });
        return made;
    }
    static float X(std::string_view figure) { return Visible(figure).WorldPosition().x; }

    const std::vector<std::string> five{"Knight", "Golem", "Wisp", "Ronin", "Tinker"};
    NameCarousel& carousel = Make();
};

TEST_F(Carousels, NewItemsClampTheSelectionSilentlyAndOnlyAChoiceIsReported) {
    carousel.UpdateData(0, five);
    EXPECT_EQ(carousel.SelectedIndex(), 0);
    carousel.SelectPrevCell();
    carousel.SelectCell(0);
    EXPECT_EQ(Heard(), "");
    // Stepping before the first item and choosing the current one again were both silent; the
    // third argument makes the same choice be reported.
    carousel.SelectCell(0, true, true);
    carousel.SelectCell(4, true);
    carousel.SelectNextCell();
    EXPECT_EQ(Heard(), "0 4");

    // Index 4 no longer exists, so the selection moves to the last one, 1, which stands in the
    // middle at once. With no items it becomes -1.
    carousel.UpdateData(0, {"Knight", "Golem"});
    EXPECT_EQ(carousel.SelectedIndex(), 1);
    EXPECT_EQ(X("Golem"), 0);
    carousel.UpdateData(0, {});
    carousel.SelectNextCell();
    EXPECT_EQ(carousel.SelectedIndex(), -1);
    EXPECT_FALSE(carousel.GetItem(0) || IsVisible("Knight"));
    EXPECT_EQ(Heard(), "");
}

TEST_F(Carousels, AClickOrADragBringsAnItemToTheMiddleBrightAndInFront) {
    carousel.Object().SetActive(false);
    carousel.UpdateData(0, five);
    carousel.Object().SetActive(true);
    Step();
    driver.Tap({X("Golem"), 0});
    Wait(0.4);
    EXPECT_EQ(X("Golem"), 0);
    EXPECT_EQ(The<Skeleton>("Golem").color.r, 1);
    EXPECT_EQ(The<Skeleton>("Wisp").color.r, 0.5f);
    // Later children are drawn over earlier ones, so the chosen figure has to be in the last cell.
    EXPECT_TRUE(Visible("Golem").IsWithin(*Visible("Cells").Children().back()));

    driver.Drag({0, 0}, {-100, 0});
    Wait(0.4);
    EXPECT_EQ(X("Golem"), 0) << "a short, slow drag falls back";
    // This drag of 560 to the left passes two items, from index 1 to 3.
    driver.Drag({300, 0}, {-260, 0});
    Wait(0.4);
    EXPECT_EQ(X("Ronin"), 0);
    carousel.SetDraggable(false);
    driver.Drag({0, 0}, {-300, 0});
    EXPECT_EQ(Heard(), "1 3");
}

class Scrolling : public KitTest {
protected:
    ScrollView& Make(float length, std::string_view scroller = "") {
        return Spawn(fmt::format(R"(
            <ScrollView size="400" content="Content" horizontal="true" vertical="false">
              {}
              <Object name="Content" anchor="left" size="{} 400"><Object name="Target" anchor="left" pos="600 0" size="100"/></Object>
            </ScrollView>)",
                                 scroller, length))
            .Get<ScrollView>();
    }
};

TEST_F(Scrolling, SnappingBringsATargetToTheStartOrTheMiddle) {
    // Of the length of 1400, 1000 can be scrolled, enough to bring the target to the view's left
    // edge, which is at -200 in the world.
    ScrollView& view = Make(1400);
    const SceneObject& target = *view.Object().FindChild("Target");
    ScrollRectExtension::SnapTo(view, target, false);
    EXPECT_EQ(target.WorldBounds().min.x, -200);
    ScrollRectExtension::SnapTo(view, target, true);
    EXPECT_EQ(target.WorldBounds().Center().x, 0);
    ScrollRectExtension::SnapToV2(view, target);
    EXPECT_NEAR(target.WorldBounds().Center().x, 0, 0.01);

    view.content->size.x = 400;
    view.Clamp();
    ScrollRectExtension::SnapToV2(view, target);
    EXPECT_EQ(view.content->position, Vec2(0)) << "content that fits is left alone";
}

TEST_F(Scrolling, AnAutoScrollerWaitsForOverflowAndThenRunsAgainOrBack) {
    for (const bool bounce : {false, true}) {
        ScrollView& view = Make(400, fmt::format(R"(<AutoScroller scrollRect="." speed="200 0" startTimeout="1"
                                                     restartTimeout="1" bounce="{}"/>)",
                                                 bounce));
        // The start pause must not run while the content fits: these 3 seconds do not use up the
        // startTimeout of 1.
        Wait(3);
        view.content->size.x = 600;
        // A second each: the pause, the run, the pause at the end, and what follows.
        Wait(0.5);
        // An overflow of 200 at a speed of 200 takes one second. The samples fall at 0.5, 1.5, 2.5
        // and 3.5 seconds, in the middle of the phases. At the last one a bouncing view is half
        // way back, and the other stands at the start again.
        for (const float expected : {0.f, 0.5f, 1.f, bounce ? 0.5f : 0.f}) {
            EXPECT_NEAR(view.NormalizedPosition().x, expected, 0.1) << bounce;
            Wait(1);
        }
    }
}

}  // namespace
}  // namespace mg::ui
