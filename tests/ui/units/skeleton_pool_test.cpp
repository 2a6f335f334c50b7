/*
 * Checks the pool that lends unit skeletons to UI views, and the switcher that decides which skin
 * object a unit wears. The pool tests share one scene pool and one empty view: items are asked for
 * by key, hang under the view while lent, and go back to the pool when they are made inactive.
 * What a full pool has given up shows after a frame step, so the order of requests and steps
 * matters there. The switcher test builds its tree from markup and follows one sequence of skin
 * changes, each starting from the last.
 */
#include <gmock/gmock.h>

#include "engine/animation/skeleton.hpp"
#include "engine/assets/asset_files.hpp"
#include "support/game_test.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/units/unit_skin_switcher.hpp"

namespace mg::ui {
namespace {

using testing::ElementsAre;

class SkeletonPool : public GameTest {
protected:
    // Steps a frame first, so that items given up since the last look are gone, then lists what
    // hangs under the pool's own object. The names come in child order, which the ordered matchers
    // rely on.
    std::vector<std::string> Kept() {
        Step();
        std::vector<std::string> names;
        for (const SceneObject* item : pool.Object().Children()) names.push_back(item->name);
        return names;
    }

    UnitSkeletonUIPool& pool = ScenePool<UnitSkeletonUIPool>();
    SceneObject& view = Spawn("<Object/>");
};

TEST_F(SkeletonPool, EveryDrawnUnitAndHeroComesInEachOfItsSkins) {
    int served = 0;
    for (const std::string& name : Figure::Names()) {
        const Figure figure = Figure::Find(name);
        // A figure for which IndexOf("HitPoint") tests false gets no pass at all, so it is neither
        // requested nor counted.
        for (int skin = 0; figure.IndexOf("HitPoint") && skin < figure.SkinCount(); ++skin, ++served) {
            const Skeleton& shown = *pool.CreateUnitSkeletonUI(name, skin, &view, false).UiSkeleton();
            EXPECT_EQ(shown.GetFigure(), figure);
            EXPECT_EQ(shown.SkinNumber(), skin) << name;
            EXPECT_TRUE(shown.ActiveAndEnabled() && shown.Current()) << name;
        }
    }
    // Without this floor, an empty list of names would let the test pass with nothing checked.
    EXPECT_GE(served, 32);
}

TEST_F(SkeletonPool, AReleasedItemIsResetAndLentAgainWhateverTheCaseOfItsKey) {
    UnitSkeletonUI& first = pool.CreateUnitSkeletonUI("Knight", 0, &view, true);
    UnitSkeletonUI& second = pool.AllocateItem("Knight", &view);
    EXPECT_NE(&first, &second);
    // The item is tinted and flipped before its release; otherwise the checks after it is lent
    // again could not tell a reset from an untouched item.
    first.SetColor({0, 0, 0, 1});
    first.SetFlipped(true);
    second.SetIsActive(false);
    // Deactivation alone returns an item: the view is empty at once, with no frame step between.
    first.SetIsActive(false);
    EXPECT_EQ(view.ChildCount(), 0);

    EXPECT_EQ(&pool.AllocateItem("KNIGHT", &view), &first);
    EXPECT_EQ(first.Object().position, Vec2(0));
    EXPECT_EQ(first.UiSkeleton()->color, Color{});
    EXPECT_FALSE(first.UiSkeleton()->flipped || first.UiSkeleton()->frozen);
}

TEST_F(SkeletonPool, AnUnknownKeyIsLoggedAndThrown) {
    // The message carries the key in lower case, though it is asked for as "Safe".
    ExpectError("key=safe not allocated");
    EXPECT_THROW(pool.AllocateItem("Safe", &view), std::invalid_argument);
}

TEST_F(SkeletonPool, AFullPoolGivesUpItsOldestItemOrElseTheReleasedOne) {
    pool.maxItemsCount = 2;
    for (const char* key : {"Knight", "Golem", "Wisp"}) pool.PrefetchItem(key);
    // With room for two, Golem gives way to Wisp, then Wisp to Ronin, since Knight and Wisp came
    // in the same frame. Kept() steps between requests, so Knight and Ronin are of different
    // frames, and Tinker pushes out the older, Knight.
    EXPECT_THAT(Kept(), ElementsAre("Knight", "Wisp")) << "of one frame's items, the later goes";
    pool.PrefetchItem("Ronin");
    EXPECT_THAT(Kept(), ElementsAre("Knight", "Ronin"));
    pool.PrefetchItem("Tinker");
    EXPECT_THAT(Kept(), ElementsAre("Ronin", "Tinker"));

    pool.maxItemsCount = 0;
    // At a limit of 0 even the item just prefetched is not kept, and the two earlier ones go as
    // well.
    pool.PrefetchItem("Capling");
    EXPECT_THAT(Kept(), ElementsAre());
    EXPECT_TRUE(Logged("cuz it's full"));
}

TEST_F(SkeletonPool, AnItemGoesWithTheViewThatHoldsItAndWithItsPool) {
    const Handle lost(&pool.AllocateItem("Knight", &view));
    view.DestroyNow();
    Step();
    // Asks for the same key after the first item died with its view, so the pool has to cope with
    // having lost it.
    const Handle lent(&pool.AllocateItem("Knight", &Spawn("<Object/>")));
    EXPECT_FALSE(lost);

    pool.Object().Destroy();
    Step(2);
    EXPECT_FALSE(lent);
}

using UnitSkins = GameTest;

TEST_F(UnitSkins, NumbersAreClampedAndATemplateSkinExistsOnlyWhileItIsWorn) {
    DefineAsset("templates/golem_skin.xml",
                R"(<BattleUnitSkin skeleton="."><Skeleton figure="Golem"/><skinData skin="1"/></BattleUnitSkin>)");
    auto& switcher = Spawn(R"(
        <BattleUnitSkinSwitcher>
          <ThemeSwitcher/>
          <skins skin="Plain"/> <skins skin="Unknown"/> <skins prefab="golem_skin"/>
          <Skeleton name="Body" figure="Knight" skin="1"/>
          <BattleUnitSkin name="Plain" skeleton="Body"/>
          <BattleUnitSkin name="Unknown" skeleton="Body"><skinData skin="velvet"/></BattleUnitSkin>
          <ThemeId name="Aura" themeIds="skin_2"/>
        </BattleUnitSkinSwitcher>)")
                         .Get<BattleUnitSkinSwitcher>();
    const auto active = [&](const char* name) { return switcher.Object().FindChild(name)->Active(); };
    std::vector<int> changes;
    const auto listening = switcher.OnSkinChanged.Subscribe([&](int number) { changes.push_back(number); });

    // The skins are numbered 0 to 2, so 7 is clamped to 2. The next call then asks for the skin
    // already worn and raises no event.
    switcher.ChangeSkin(7);
    switcher.ChangeSkin(2);
    const Handle instance(switcher.CurrentUnitSkin());
    EXPECT_EQ(instance->skeleton->GetFigure().Name(), "Golem");
    EXPECT_EQ(instance->skeleton->SkinNumber(), 1);
    EXPECT_GT(instance->CenterPosition().y, 50);
    EXPECT_TRUE(active("Aura") && !active("Body"));

    switcher.ChangeSkin(1);
    Step();
    EXPECT_FALSE(instance);
    // "velvet" is no number, and the skin falls to 0 even though Body itself was declared with
    // skin 1.
    EXPECT_EQ(switcher.CurrentUnitSkin()->skeleton->SkinNumber(), 0);
    switcher.ChangeSkin(-5);
    EXPECT_TRUE(active("Body") && !active("Aura"));
    // Four calls leave three entries: 7 arrives as 2, the repeated 2 is silent, and -5 arrives as
    // 0.
    EXPECT_THAT(changes, ElementsAre(2, 1, 0));
}

}  // namespace
}  // namespace mg::ui
