/*
 * Runs the small widgets of the kit and a few text, colour and logging helpers, and compares what
 * can be seen or heard with plain values. A widget is spawned from inline markup or instantiated
 * from a kit template, then driven by its own methods, by taps or by passing time. Its events
 * become notes in the KitTest base, and since Heard empties them, a check covers what happened
 * since the one before. Where a table of cases shares one widget, the order of the cases is part
 * of the test.
 */
#include "app/build_constants.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/type_info.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/group.hpp"
#include "engine/render/image.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/layout_group.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/hint.hpp"
#include "ui/kit/kit_fixture.hpp"
#include "ui/kit/lock_items.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/server_identifier.hpp"
#include "ui/kit/server_image.hpp"
#include "ui/kit/star.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/kit/text_typing.hpp"
#include "ui/kit/tips_manager.hpp"
#include "ui/kit/toggle_button.hpp"
#include "engine/text/currency_format.hpp"
#include "ui/kit/tools/delegate_debugger.hpp"
#include "ui/kit/tools/to_string_helper.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::ui {
namespace {

using Widgets = KitTest;

TEST_F(Widgets, ALockManagerReachesItsOwnItemsUntilItIsCleared) {
    auto& manager = Spawn(R"(
        <LockItemManager isLocked="true">
          <LockItemObject name="Hidden"/>
          <Text name="Words"><LockItemText graphicsColorLocked="#000"/></Text>
          <Image name="Picture"><LockItemSpriteRenderer/></Image>
          <Group name="Figure" grey="true"><LockItemWorldSkeleton/></Group>
          <LockItemEvent name="Signal"/>
          <LockItemManager name="Nested"><LockItem name="Inner"/></LockItemManager>
        </LockItemManager>)")
                        .Get<LockItemManager>();
    const auto looksLocked = [&] {
        // Adds up four signs of a lock, one from each kind of item: the hidden object, the black
        // text, the tinted picture and the enabled group. So 4 means that they are all locked, and
        // 0 that none is.
        return !manager.Object().FindChild("Hidden")->Active() + (Part<Text>(manager, "Words").color.r == 0) +
               (Part<Image>(manager, "Picture").color == kLockedColor) + Part<Group>(manager, "Figure").Enabled();
    };
    Watch(Part<LockItemEvent>(manager, "Signal").OnItemLocked, "locked");
    EXPECT_EQ(looksLocked(), 4);
    // An item below a nested manager belongs to that one, and the outer lock passes it by.
    EXPECT_FALSE(Part<LockItem>(manager, "Inner").IsLocked());
    manager.Lock();
    manager.UnLock();
    EXPECT_EQ(looksLocked(), 0);

    manager.Clear();
    manager.Lock();
    EXPECT_EQ(looksLocked(), 0);
    // The first Lock repeated a state that the markup had already set, and the second came after
    // Clear, when the manager had no items to tell. Neither raises the event.
    EXPECT_EQ(Heard(), "");
    manager.RefreshItems();
    EXPECT_EQ(looksLocked(), 4);
    EXPECT_EQ(Heard(), "locked");
}

TEST_F(Widgets, ALockPutsTheButtonsBelowAnInteractableItemOutOfUseAndBack) {
    auto& manager = Spawn(R"(
        <LockItemManager>
          <Object name="Controls"><LockItemInteractable/><Image name="Train" size="200"><Button/></Image></Object>
          <Image name="Close" pos="300 0" size="200"><Button/></Image>
        </LockItemManager>)")
                        .Get<LockItemManager>();
    const auto& train = Part<Button>(manager, "Controls/Train");
    const auto& close = Part<Button>(manager, "Close");
    EXPECT_TRUE(train.Usable());
    manager.Lock();
    EXPECT_FALSE(train.Usable());
    // Close is a sibling of Controls, so the LockItemInteractable there does not reach it.
    EXPECT_TRUE(close.Usable());
    manager.UnLock();
    EXPECT_TRUE(train.Usable());
}

TEST_F(Widgets, AGroupKeepsOneToggleOnAndReportsOnlyASwitch) {
    auto& group = Spawn(R"(
        <ToggleButtonGroup activeToggleOnStart="B">
          <Image name="A" pos="-100 0" size="100"><ColorToggleButton tag="a" disableColor="#000"/></Image>
          <Image name="B" pos="100 0" size="100">
            <SpriteToggleWithTextButton label="Label" activeText="tip_save_mana" disabledText="Off"/><Text name="Label"/>
          </Image>
        </ToggleButtonGroup>)")
                      .Get<ToggleButtonGroup>();
    auto& a = Part<ToggleButton>(group, "A");
    // The toggle named by activeToggleOnStart is expected to be on after this step.
    Step();
    EXPECT_THAT(Label(group, "Label"), testing::StartsWith("Mana"));
    Watch(a.OnActiveChanged, "changed");
    Watch(a.OnActivated, "on");
    Watch(a.OnDeactivated, "off");
    Watch(group.OnToggleSwitched, "switched");
    Watch(group.OnSwitchOff, "none");

    Do("tap A");
    EXPECT_EQ(Heard(), "changed on switched");
    EXPECT_EQ(Label(group, "Label"), "Off");
    EXPECT_EQ(a.GetImage()->color.r, 1);
    group.SetActiveToggleByTag("a");
    group.SetActiveToggle(2);
    // Choosing the active toggle again raises its OnActivated, but neither a change nor a switch.
    // Index 2 lies past the two toggles, 0 and 1, and adds nothing.
    EXPECT_EQ(Heard(), "on");

    // Without this flag a tap on the active toggle could not leave the group with none on.
    group.canSwitchOff = true;
    Do("tap A");
    EXPECT_EQ(Heard(), "changed off none");
    Do("tap B");
    EXPECT_EQ(group.GetActiveToggle()->index, 1);
    group.Object().SetActive(false);
    EXPECT_FALSE(group.GetActiveToggle());
}

TEST_F(Widgets, ATimerWritesAsManyFieldsAsItIsAskedTo) {
    const std::int64_t times[] = {58'001, 309'000, 3'909'000, 26 * 3'600'000};
    const std::pair<const char*, const char*> cases[] = {
        {"", "0:00:59 0:05:09 1:05:09 1d\u00A02:00:00"},
        {R"(show2DigitsForHours="true" roundUpSeconds="false")", "00:00:58 00:05:09 01:05:09 1d\u00A002:00:00"},
        {R"(showZero="false")", "59 05:09 1:05:09 1d\u00A02:00:00"},
        {R"(showZero="false" showMinutes="true")", "00:59 05:09 1:05:09 1d\u00A02:00:00"},
        {R"(showZero="false" showHours="true")", "0:59 0:05:09 1:05:09 1d\u00A02:00:00"},
        {R"(showZero="false" localizedPrefixKey="text_timer_days")", "59d 05:09d 1:05:09d 1d\u00A02:00:00d"},
    };
    for (const auto& [options, expected] : cases) {
        SceneObject& label = Spawn(fmt::format("<Text><TextTimer {}/></Text>", options));
        // The times are in milliseconds. 58,001 is just over 58 seconds and rounds up to 59, or
        // stays at 58 with roundUpSeconds off; 26 hours become 1d and 2:00:00. One label takes the
        // four times in turn, so nothing of a shorter time may linger in the next.
        for (const std::int64_t time : times) {
            label.Get<TextTimer>().StartTimer(time);
            Note(label.Get<Text>().PlainText());
        }
        EXPECT_EQ(Heard(), expected) << options;
    }
}

TEST_F(Widgets, ATimerRunsOutOnceAndAnEmptyStartLeavesItRunning) {
    auto& timer = Template("kit/widgets/timer").Instantiate<TextTimer>();
    Watch(timer.OnTimerStarted, "started");
    Watch(timer.OnTimerRunOut, "out");
    timer.StartTimer(1000);
    // A start with no time left reports the end at once, yet the second that is already running
    // goes on and reports its own end later. That is why "out" is heard twice in all, but
    // "started" once.
    timer.StartTimer(0);
    Wait(0.5);
    EXPECT_EQ(Heard(), "started out");
    Wait(1);
    EXPECT_EQ(Heard(), "out");
    EXPECT_EQ(Label(timer, "Amount"), "0:00:00");
}

TEST_F(Widgets, TypingCallsEveryCallbackOnceHoweverItEnds) {
    SceneObject& label = Spawn(R"(<Text text="&lt;b>abc&lt;/b>"><TextTyping nextCharTimeout="1"/></Text>)");
    auto& typing = label.Get<TextTyping>();
    typing.StartAnimation([this] { Note("replaced"); });
    // A new start ends the animation in progress, whose callback must still be called.
    typing.StartAnimation([this] { Note("ended"); });
    EXPECT_EQ(label.Get<Text>().maxVisibleCharacters, 1);
    // The first letter shows at once and one more follows each second, so after 2.5 seconds there
    // are three; the tags around them do not count. The callback waits for one further interval
    // and comes by 3.1 seconds.
    Wait(2.5);
    EXPECT_EQ(label.Get<Text>().maxVisibleCharacters, 3);
    EXPECT_EQ(Heard(), "replaced");
    Wait(0.6);
    EXPECT_EQ(Heard(), "ended");

    typing.StartAnimation([this] { Note("disabled"); });
    label.SetActive(false);
    // A label that is already hidden cannot play the animation, so the callback comes at once and
    // the text is left whole.
    typing.StartAnimation([this] { Note("hidden"); });
    EXPECT_EQ(Heard(), "disabled hidden");
    EXPECT_GE(label.Get<Text>().maxVisibleCharacters, 3);
}

TEST_F(Widgets, APictureThatComesAfterItsWidgetHasGoneCallsNobody) {
    struct Loader : IImageLoader {
        void LoadImage(std::int64_t id, int width, int height, Handle<RawImage>, Callback callback, bool) override {
            asked = fmt::format("{} {}x{}", id, width, height);
            // The answer is kept and not called, so the test chooses when the picture arrives,
            // even after the widget has gone.
            answer = std::move(callback);
        }
        std::string asked;
        Callback answer;
    };
    const auto loader = std::make_shared<Loader>();
    World::Current().Provide<IImageLoader>(loader);
    SceneObject& banner = Spawn(R"(<RawImage size="300.9 200"><ServerImage/></RawImage>)");
    banner.Get<ServerImage>().Init(5, [this] { Note("loaded"); });
    // The size is cut to whole units: 300.9 becomes 300.
    EXPECT_EQ(loader->asked, "5 300x200");
    loader->answer(nullptr);
    banner.DestroyNow();
    // The loader still holds the callback after the widget is destroyed. Calling it must be
    // harmless and add no second "loaded".
    loader->answer(nullptr);
    EXPECT_EQ(Heard(), "loaded");
}

TEST_F(Widgets, AGridGrowsItsCellsOrItsGapsToFillItsPlace) {
    const struct {
        const char* options;
        Vec2 cell, spacing;
    } cases[] = {
        {R"(ratioMode="Fixed" cellRatio="2")", {220, 440}, {10, 10}},
        {R"(expand="Y")", {100, 120}, {10, 10}},
        {R"(type="Space")", {100, 100}, {190, 10}},
        {R"(type="Space" expand="Y" ratioMode="Fixed")", {100, 100}, {20, 20}},
    };
    // Padding leaves 680 of the width. Two gaps of 10 leave 660, so a cell is 220 wide, and the
    // ratio of 2 makes it 440 high. With type Space the cells stay at 100 and the 380 left over
    // makes two gaps of 190. Expanding in Y, 400 less the padding and two gaps is 360, or three
    // cells of 120.
    for (const auto& each : cases) {
        const auto& grid = Spawn(fmt::format(R"(<GridLayout size="700 400" padding="10" spacing="10" columns="3">
                                                  <AdjustGridLayoutCellSize {}/></GridLayout>)",
                                             each.options))
                               .Get<GridLayout>();
        Step();
        EXPECT_EQ(grid.cellSize, each.cell) << each.options;
        EXPECT_EQ(grid.spacing, each.spacing) << each.options;
    }
}

TEST_F(Widgets, AHintTurnsAwayFromTheEdgesAndClosesAtAnyTap) {
    auto& hint = Spawn(R"(<Use template="kit/widgets/hint" text="Hello" active="true">
                            <Hint flippable="Arrow" flipContentRoot="."/></Use>)")
                     .Get<Hint>();
    EXPECT_FALSE(hint.Object().Active());
    Watch(hint.OnShow, "show");
    Watch(hint.OnHide, "hide");
    const Camera& camera = Camera::Current();
    for (const Vec2 point : {Vec2(880, 500), Vec2(0, 0), Vec2(880, -500)}) {
        hint.Show(camera.WorldToScreen(point));
        Step();
        // Show raises OnHide before OnShow, even the first time, when the hint was closed already.
        EXPECT_EQ(Heard(), "hide show");
        EXPECT_EQ(hint.FlippedX(), point.x > 0);
        EXPECT_EQ(hint.FlippedY(), point.y > 0);
        const Rect bounds = Visible("Bubble").WorldBounds();
        // An intersection equal to the bounds means that the whole bubble is in view.
        EXPECT_EQ(bounds.Intersection(camera.View()), bounds);
        EXPECT_LT(glm::distance(Visible("Arrow").WorldBounds().Center(), point), 20);
    }
    driver.Tap({0, 0});
    EXPECT_FALSE(hint.Object().Active());
}

TEST_F(Widgets, LevelProgressCountsFromTheLevelsStartAndSaysSoOnceTheNextLevelIsReached) {
    auto& level = Template("kit/widgets/level_progress").Instantiate<LevelProgress>();
    const struct {
        int experience, max, min;
        const char* shown;
    } cases[] = {{150, 200, 100, "0.5 50 / 100"},
                 {150, 0, 0, "0.5"},
                 {200, 200, 100, "1 Level up! lit"},
                 // Past the level's end the bar stays full and counts no further.
                 {45, 40, 0, "1 Level up! lit"},
                 {900, 900, 900, "1 Level up! lit"}};
    // In the first case 150 is 50 of the 100 between 100 and 200, so the bar is at 0.5. With a max
    // and min of 0 the numbers vanish and the bar reads 0.5 as before. Where all three are 900 the
    // range is empty as well, but the level counts as reached.
    for (const auto& each : cases) {
        level.SetProgress(3, each.experience, each.max, each.min);
        Note(fmt::to_string(Part<Image>(level, "Fill").fillAmount));
        if (IsVisible("Value") && !Label(level, "Value").empty()) Note(Label(level, "Value"));
        if (IsVisible("Ready")) Note(Label(level, "Caption"));
        if (IsVisible("Light")) Note("lit");
        EXPECT_EQ(Heard(), each.shown) << each.experience << " of " << each.max;
    }
}

TEST_F(Widgets, AStepBarMarksTheBordersBetweenItsSteps) {
    auto& bar = Template("kit/widgets/step_bar").Instantiate<ProgressBar>();
    const auto marks = [] {
        return std::ranges::count_if(Visible("Marks").FindAllInChildren<Image>(), &Image::Enabled);
    };
    // Five steps have four borders between them, and 2 of 5 fills 0.4. With no steps the fill must
    // come out as 0 and not as the result of a division by zero.
    bar.Init(5, 2);
    EXPECT_EQ(marks(), 4);
    EXPECT_EQ(Part<Image>(bar, "Fill").fillAmount, 0.4f);
    bar.Init(0, 0);
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(Part<Image>(bar, "Fill").fillAmount, 0);
    EXPECT_EQ(Label(bar, "Value"), "0 / 0");
}

TEST_F(Widgets, AnAvatarFollowsItsSkinAndItsLock) {
    auto& avatar = Template("kit/widgets/unit_avatar").Instantiate<UnitAvatar>();
    avatar.Init("Knight", 1);
    avatar.SetLocked(true);
    EXPECT_EQ(Part<Image>(avatar, "Avatar").Shown().Name(), "units/knight_skin1");
    EXPECT_EQ(Part<Image>(avatar, "Background").Shown().Name(), "collection/lock_bg");
    avatar.Clear();
    // Clear has to undo the lock as well as hide the pictures, or the next unit would start out
    // locked.
    EXPECT_FALSE(IsVisible("Avatar") || IsVisible("Background") || Part<LockItem>(avatar, "Avatar").IsLocked());
}

TEST_F(Widgets, AStarLightsUpAtTheEndOfItsClipUnlessItWasPutOut) {
    auto& star = Template("kit/widgets/star").Instantiate<Star>();
    const auto lit = [&] { return Part<Image>(star, "Shape").Shown().Name() == "ui/star_on"; };
    star.Activate(true);
    // The star counts as active from the call on, while its picture changes later, when the clip
    // ends.
    EXPECT_TRUE(star.IsActive() && !lit());
    Wait(0.4);
    EXPECT_TRUE(lit());
    star.Activate(true);
    // Put out in the middle of the clip, the star must not be lit by the end of that clip.
    star.Deactivate(false);
    Wait(0.4);
    EXPECT_FALSE(lit() || IsVisible("Arriving"));
}

TEST_F(Widgets, ATipIsPickedAmongThoseThatSuitThePlayersLevel) {
    auto& tips = Spawn(R"(
        <TipsManager tipPlate="Plate" tipText="Plate" showOnAwake="true">
          <tips message="young" conditions="USER_LEVEL GreaterOrEquals 1, USER_LEVEL Less 10"/>
          <tips message="grown" conditions="USER_LEVEL GreaterOrEquals 5"/>
          <Text name="Plate"/>
        </TipsManager>)")
                     .Get<TipsManager>();
    EXPECT_FALSE(IsVisible("Plate"));
    const std::pair<int, std::set<std::string>> cases[] = {{1, {"young"}}, {5, {"young", "grown"}}, {10, {"grown"}}};
    for (const auto& [level, expected] : cases) {
        app::Settings().CachedUserLevel.SetValue(level);
        std::set<std::string> shown;
        // The pick is random, so it is repeated and the texts are gathered in a set. If both tips
        // are equally likely at level 5, 40 picks miss one of them about once in 550 billion runs.
        for (int i = 0; i < 40; ++i) {
            tips.Show();
            shown.insert(The<Text>("Plate").PlainText());
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(Widgets, TheServerMarkerSpeaksOnlyWhenTheKindOfServerChanges) {
    const auto elsewhere = app::Uri::Parse("ws://192.0.2.1/ws");
    app::Settings().ServerUri.SetValue(elsewhere);
    auto& marker = Spawn(R"(<ServerIdentifier active="false"/>)").Get<ServerIdentifier>();
    // The marker is spawned inactive so that these watches are in place before it first looks at
    // the server. Finding the server elsewhere at that moment must stay silent, or "neither" would
    // be heard first; the repeated main server is silent too.
    Watch(marker.OnMainServerChoosed, "main");
    Watch(marker.OnNothingChoosed, "neither");
    marker.Object().SetActive(true);
    const auto main = app::BuildConstants::DefaultMainServerUri();
    for (const app::Uri& server : {main, main, elsewhere}) {
        app::Settings().ServerUri.SetValue(server);
        marker.CheckServer();
    }
    EXPECT_EQ(Heard(), "main neither");
}

TEST_F(Widgets, AnAttractorDrawsParticlesInAndHoldsThem) {
    const auto& sparks = Spawn(R"(
        <ParticleSystem pos="-100 0" sprites="particles/dot" bursts="1" startLifetime="9" playOnEnable="true">
          <ParticleAttractor name="Purse" pos="300 0" target=".." speed="2"/>
        </ParticleSystem>)")
                             .Get<ParticleSystem>();
    // Positions are relative to the system, which itself stands at -100, so the attractor is at
    // 300 for the particle. After one second it has come about 200 of the way, and after two it
    // rests on the target, well within its lifetime of 9.
    Wait(1);
    EXPECT_NEAR(sparks.Particles().front().position.x, 200, 10);
    Wait(1);
    EXPECT_EQ(sparks.Particles().front().position, Vec2(300, 0));
}

TEST(SmallTools, APriceLosesOnlyAFractionOfZeros) {
    using DecimalExtensions::ToCurrencyString;
    // In the pattern {0} is the symbol and {1} the amount, so the symbol comes last. Then follow
    // the symbol, the decimal mark and the mark between thousands.
    const CurrencyFormat german{"{1} {0}", "€", ",", "."};
    EXPECT_EQ(ToCurrencyString(1250, 2, true, "USD", false, {}), "USD1250");
    EXPECT_EQ(ToCurrencyString(12.5, 2, true, " ", false, {}), "$12.50");
    EXPECT_EQ(ToCurrencyString(0.05, 2, false, "", false, {}), "0.05");
    // With -1 for the digits the amount gets two decimals, and the zeros stay although the third
    // argument is true. With 0 digits, -999.5 is rounded to -1.000, which also gains a mark for
    // the thousands.
    EXPECT_EQ(ToCurrencyString(1234567, -1, true, "", true, german), "1.234.567,00 €");
    EXPECT_EQ(ToCurrencyString(-999.5, 0, true, "", true, german), "-1.000 €");
    EXPECT_EQ(ToCurrencyString(3.99, 2, true, CurrencySymbol("USD"), false, german), "3,99 $");
    EXPECT_EQ(CurrencySymbol("XTS"), "XTS");
}

struct Progress {
    std::string hero = "witch";
    std::vector<int> seen{1, 2};
    std::vector<int> unseen;
    std::optional<int> rank;
};
// The text is written from this list, so a member missing here would be missing there, and the
// order is the one expected below. An empty list prints as [], an empty optional as nothing.
BOOST_DESCRIBE_STRUCT(Progress, (), (hero, seen, unseen, rank))

TEST(SmallTools, ARecordIsWrittenMemberByMember) {
    EXPECT_EQ(ToStringHelper::ToString(Progress{}), "Progress(hero=witch, seen=[1, 2], unseen=[], rank=)");
}

TEST_F(Widgets, TheDelegateDebuggerCountsAndNamesWhoStillListens) {
    auto& picture = Spawn(R"(<Image name="Picture"/>)").Get<Image>();
    Event<int> changed;
    const Event<> closed;
    changed.Subscribe(&picture, [] {});
    // The subscription lasts as long as its token, so this one is kept in a variable until the
    // counts are taken. The other token is reset before that, which leaves three listeners of the
    // four.
    Subscription token = changed.Subscribe([] {});
    Subscription gone = changed.Subscribe([] {});
    changed.Bind({.target = Handle<Tracked>(&picture), .call = [](Tracked&, Arguments) {}, .method = "SetActive"});
    gone.Reset();

    std::vector<std::string> lines;
    const LogListener listener([&](LogChannel, std::string_view line) {
        if (line.starts_with("[DelegateDebugger]")) lines.emplace_back(line);
    });
    DelegateDebugger::ShowShortStats({{"Changed", &changed}, {"Closed", &closed}});
    DelegateDebugger::ShowFullStats({{"Changed", &changed}, {"Closed", &closed}});
    const std::string image = TypeName(typeid(Image));
    // A listener is named by the type of its owner, or as Subscription where it has none, and the
    // method follows the arrow if one was given. An event without listeners gets a bare line with
    // no count in braces.
    EXPECT_THAT(lines, testing::ElementsAre("[DelegateDebugger] Changed: 3", "[DelegateDebugger] Closed: 0",
                                            "[DelegateDebugger] Changed: {3} [" + image + " -> \nSubscription -> \n" +
                                                image + " -> SetActive]",
                                            "[DelegateDebugger] Closed: "));
}

TEST(SmallTools, ColourChannelsAreTruncated) {
    // 0.5 times 255 is 127.5, which becomes 127; rounding would give 128.
    EXPECT_EQ(ColorExtension::ToColor32({1, 0.5f, 0, 1}), (Color32{255, 127, 0, 255}));
}

}  // namespace
}  // namespace mg::ui
