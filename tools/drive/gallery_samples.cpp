// What stands in for windows and their data in the gallery's pages of widgets, cards and lists.
#include <numeric>

#include "app/resources/resource_manager.hpp"
#include "engine/assets/figure.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "protocol/cards/cards.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/buttons.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/cards/unit_stats.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"
#include "ui/kit/hint.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"
#include "ui/kit/lists/carousel.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/star.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/kit/text_typing.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::drive {

using namespace ui;
using protocol::card::HeroClass;

// Finds a T at or below the component's object, inactive ones included. The callers use the
// reference at once, so the object tree has to contain one.
template <class T>
T& Below(const Component& component) {
    return *Handle(component.Object().FindInChildren<T>(Inactive::Include));
}

// Fills the card or the stand at or below its object.
struct SampleFigure : Component {
    // Draws the figure once at the start. Later changes to the fields appear only when Show is
    // called again, as SampleSlot does after a drop.
    void OnStart() override { Show(); }

    void Show() {
        auto& container = Below<UnitSkeletonContainer>(*this);
        container.Init(figure, heroClass, avatar, skin);
        container.SetLocked(locked);
        // The title and the footer are optional, but a child of either name must carry a Text.
        if (SceneObject* title = Object().FindChild("Title")) title->Get<Text>().SetText(figure);
        if (SceneObject* footer = Object().FindChild("Footer")) footer->Get<Text>().SetText("Level 3");
        // Tells the two layouts apart: one with UnitStats gets numbers, while one without needs
        // "Class" and "Ability" children that carry an Image. In the numbers, attack rises from 14
        // to 16 and health from 45 to 49 while ability stays at 3, so both a changing and an
        // unchanging value are shown.
        if (auto* stats = Object().FindInChildren<UnitStats>()) {
            stats->Init({.unitCard = protocol::card::UnitCard{.attackValue = 14, .abilityValue = 3, .healthValue = 45},
                         .nextLevelAttackValue = 16,
                         .nextLevelAbilityValue = 3,
                         .nextLevelHealthValue = 49,
                         .isUserOwned = true},
                        true);
        } else {
            const auto& resources = app::ResourceManager::Instance();
            Object().FindChild("Class")->Get<Image>().sprite = resources.GetClassSprite(figure);
            Object().FindChild("Ability")->Get<Image>().sprite = resources.GetHeroAbilitySprite(figure);
        }
    }

    std::string figure;
    HeroClass heroClass = HeroClass::COMMON;
    int skin = 0;
    bool avatar = true;
    bool locked = false;
};
MG_COMPONENT(SampleFigure, Component, figure, heroClass, skin, avatar, locked);

// Without a spell, the card's back.
struct SampleSpell : Component {
    void OnStart() override {
        auto& view = Object().Get<SpellCardView>();
        // Set ahead of both Init calls, so the flag is in place for the back as well as for the
        // face.
        view.forceGoldSkin = gold;
        if (spell.empty()) return view.InitCardBackOnly(1);
        // The spell's name doubles as its title. The cost and the effect values are fixed samples
        // and do not follow from the rules text.
        protocol::card::SpellCard card{.name = spell, .cost = 3, .heroClass = heroClass};
        card.effects.push_back({.primaryEffectValue = 8, .targetNumberValue = 2});
        view.Init({.spellCard = card, .title = spell, .description = rules, .isUserOwned = owned});
    }

    std::string spell;
    std::string rules;
    HeroClass heroClass = HeroClass::COMMON;
    bool gold = false;
    bool owned = true;
};
MG_COMPONENT(SampleSpell, Component, spell, rules, heroClass, gold, owned);

// One list entry, whose data is its zero-based number; the figure and the caption are both derived
// from it.
struct SampleItem : ScrollListDataProvider<int> {
    std::string Figure() const {
        static constexpr std::array kFigures{"Knight", "Golem", "Capling", "Ronin", "RailGun", "Wisp", "Tinker"};
        // The names repeat after seven: data 9 gives index 2, "Capling", and the caption "10.
        // Capling". The running number keeps captions distinct when figures recur.
        return kFigures[std::size_t(data) % kFigures.size()];
    }
    std::string Caption() const { return fmt::format("{}. {}", data + 1, Figure()); }
};

struct SampleSource : IScrollItemsDataSource<SampleItem, int> {
    // A count of 3 gives 0, 1, 2. The count must not be negative, since the cast would turn it
    // into an enormous size.
    explicit SampleSource(int count) : numbers(std::size_t(count)) { std::iota(numbers.begin(), numbers.end(), 0); }
    std::vector<int> FetchNewItemsDataList() override { return numbers; }
    std::shared_ptr<SampleItem> CreateItem(const int& number) override {
        // The inner braces initialise the base class, which holds the number as data.
        return std::make_shared<SampleItem>(SampleItem{{number}});
    }

    std::vector<int> numbers;
};

struct SampleList : BaseScrollItemsList<SampleItem, int> {
    void OnAwake() override {
        // The last argument pairs an item with its number by comparing data, which works because
        // the source's numbers are unique.
        Construct(std::make_shared<SampleSource>(count), {}, {},
                  [](const SampleItem& item, int number) { return item.data == number; });
        // Turns a click on an item into its caption, so that subscribers to OnPicked need only
        // handle a string.
        OnItemClick.Subscribe(this, [this](const ItemPtr& item) { OnPicked.Raise(item->Caption()); });
    }

    // Read once, in OnAwake, so it has to be set before then; a later change does not rebuild the
    // source.
    int count = 0;
    Event<std::string> OnPicked;
};
MG_COMPONENT(SampleList, Component, scrollList, count, OnPicked);

struct SampleRow : ScrollCell<SampleItem> {
    void OnAwake() override {
        // Accepts movement to the right that is at least as large as the vertical part: (5, -4)
        // passes, while (3, 4) and (-5, 0) do not. Mostly vertical movement thus does not count as
        // dragging the row out.
        const auto outward = [](Vec2 delta) { return delta.x >= std::abs(delta.y); };
        Object().Get<DragAndDrop>().SetDragActivator(std::make_shared<SimpleDragAndDropActivator>(nullptr, outward));
    }
    // Sets both the portrait and the label, so a row given another item keeps nothing of the
    // previous one.
    void Show(SampleItem& item) override {
        portrait->Init(item.Figure(), 0);
        label->SetText(item.Caption());
    }

    Handle<UnitAvatar> portrait;
    Handle<Text> label;
};
MG_COMPONENT(SampleRow, Component, portrait, label, ReportClick);

struct SampleSlot : Component, IDropHandler {
    void OnDrop(const PointerEvent& event) override {
        // The type asked for must match what the dragged row carries, a shared_ptr to the item. A
        // drop with no such data is ignored and leaves the card as it was.
        const auto* item = DragAndDrop::ItemDataOf<std::shared_ptr<SampleItem>>(event);
        if (!item) return;
        card->Object().SetActive(true);
        card->figure = (*item)->Figure();
        // Called explicitly because assigning figure redraws nothing by itself. A further drop
        // replaces the figure in the same card.
        card->Show();
    }

    Handle<SampleFigure> card;
};
MG_COMPONENT(SampleSlot, Component, card);

using SampleContext = CellContextBase<int>;

struct SampleCarouselCell : CellBase<std::string, SampleContext, int> {
    void UpdateContent(const std::string& figure) override {
        // The context's number goes where SampleFigure passes its skin, so the cells sharing a
        // context share that value.
        _unitSkeletonContainer->Init(figure, HeroClass::COMMON, false, Context().data);
    }
};
MG_COMPONENT(SampleCarouselCell, CarouselCell);

struct SampleCarousel : ScrollViewBase<std::string, SampleContext, int> {
    void OnStart() override {
        UpdateData(0, figures);
        // Subscribed after the data is in place, so GetItem has figures to look up, and before
        // SelectCell, so that a change raised by the first selection can reach the label.
        // Selecting index 1 expects more than one figure.
        OnSelectionChanged([this](int index) { label->SetText(*GetItem(index)); });
        SelectCell(1, true);
    }

    std::vector<std::string> figures;
    Handle<Text> label;
};
MG_COMPONENT(SampleCarousel, Carousel, figures, label);

// Fills one widget of each kind with fixed values when it starts. Most are looked up by type with
// Below, so a second widget of the same type in the tree would not be filled separately; the hint
// and the amplification icon are reached through handles instead.
struct SampleWidgets : Component {
    void OnStart() override {
        using namespace std::chrono_literals;
        Below<LevelProgress>(*this).SetProgress(3, 160, 200, 100);
        Below<ProgressBar>(*this).Init(5, 3);
        Below<Star>(*this).Activate(false);
        // The timer takes a bare count of milliseconds: 26 hours become 93,600,000, which is more
        // than a day.
        Below<TextTimer>(*this).StartTimer(std::chrono::milliseconds(26h).count());
        Below<UserAvatar>(*this).Init(2, 1);
        Below<UnitAvatar>(*this).Init("Golem", 1);
        Below<CardBack>(*this).Init(2);
        Below<LevelUpButton>(*this).Init("silver", 250);
        Below<TextTyping>(*this).StartAnimation();
        app::ResourceManager::Instance().getAmplificationIcon(protocol::shop::AmplificationType::STRONG,
                                                              *amplification);
    }
    // Passes the point on unconverted, so the caller must supply screen coordinates rather than
    // world ones.
    void ShowHint(Vec2 screenPoint) { hint->Show(screenPoint); }

    Handle<Hint> hint;
    Handle<SceneObject> amplification;
};
MG_COMPONENT(SampleWidgets, Component, hint, amplification, ShowHint);

// Popups over the game's own windows: two notices wait their turn, and a question clears them away.
struct SamplePopups : Component {
    // Opens the same window type twice in a row without closing the first, so each notice's text
    // travels in its own parameters.
    void OpenTwoNotices() {
        auto& windows = WindowsManager::Current();
        windows.OpenWindow(WindowType::Help, HelpParameters{"The arena", "Win battles to climb the leagues."});
        windows.OpenWindow(WindowType::Help, HelpParameters{"The adventure", "Every zone ends with a boss."});
    }
    void AskQuestion() {
        // The last two strings label the choices. Nothing here reads which one is picked, so the
        // sample only displays the question.
        WindowsManager::Current().OpenDialog("Leave the marsh?", "Your progress in this zone is kept.", "Leave",
                                             "Stay");
    }
};
MG_COMPONENT(SamplePopups, Component, OpenTwoNotices, AskQuestion);

}  // namespace mg::drive
