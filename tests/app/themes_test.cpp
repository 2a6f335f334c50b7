/*
 * Switches themes and qualities and checks what is left showing, first on small scenes written in
 * the tests and then on the game's own templates. Shown turns a tree into one string of active
 * names, so a whole state is compared at once, while the last test counts drawn effects instead.
 * Themes are changed through a ThemeSwitcher and qualities through the stored setting. The results
 * are read straight after the change, with no time passing, so a change that took effect a frame
 * later would fail.
 */
#include <array>

#include "app/settings/game_persistent_properties.hpp"
#include "app/themes/quality_switcher.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/render/image.hpp"
#include "support/game_test.hpp"

namespace mg::app {
namespace {

using Themes = GameTest;

// The names of the descendants that are switched on.
std::string Shown(const SceneObject& root) {
    // Goes down into inactive children too, so an active child of a hidden parent is listed. That
    // is why "i" appears even where "S" does not.
    std::string names;
    for (const SceneObject* child : root.Children()) names += (child->Active() ? child->name : "") + Shown(*child);
    return names;
}

TEST_F(Themes, ShowTheItemsOfTheCurrentIdsAndLeaveANestedSwitchersAlone) {
    SceneObject& root = Spawn(R"(<Object><ThemeSwitcher themeIdOnAwake="a"/>
        <ThemeId name="A" themeIds="a" active="false"/>
        <ThemeId name="B" themeIds="a, High"/>
        <ThemeId name="N" neutral="true"/>
        <ThemeId name="S" themeIds="s"><ThemeSwitcher/><ThemeId name="i" themeIds="a"/></ThemeId>
    </Object>)");
    auto& switcher = root.Get<ThemeSwitcher>();
    EXPECT_EQ(Shown(root), "ABi");
    // No theme shows the neutral item. The empty piece in "a,,A" counts as no theme, so N joins A
    // and B there. "high" matches nothing because case matters, and since it is not empty N stays
    // hidden as well. The item "i" belongs to the nested switcher and stays on throughout.
    for (const auto& [theme, shown] : {std::pair{"", "Ni"}, {"High, s", "BSi"}, {"a,,A", "ABNi"}, {"high", "i"}}) {
        switcher.ApplyTheme(theme);
        EXPECT_EQ(Shown(root), shown) << theme;
    }

    // An added theme survives when the main one is replaced, until ClearTheme takes it away.
    switcher.ApplyThemeAdditive({"s"});
    switcher.ApplyTheme(Quality::High);
    EXPECT_EQ(Shown(root), "BSi");
    switcher.ClearTheme({"s"});
    // With false, AddTheme takes its second choice, High, and AddThemeWhen adds nothing, so B is
    // the only item of this switcher left on.
    switcher.ApplyTheme(ThemeListBuilder().AddTheme(false, "s", Quality::High).AddThemeWhen(false, "a").Build());
    EXPECT_EQ(Shown(root), "Bi");
}

TEST_F(Themes, SwitchOffBeforeOnSurviveADestroyedItemAndSeeNewOnesOnlyWhenForced) {
    SceneObject& root = Spawn(R"(<Object><ThemeSwitcher/>
        <ThemeSwitcherCallback name="C" themeIds="a, b"/><ThemeId name="D" themeIds="a"/></Object>)");
    std::string heard;
    auto& callback = *root.FindInChildren<ThemeSwitcherCallback>();
    callback.OnThemeEnabled.Subscribe(&root, [&] { heard += '+'; });
    // Destroys a sibling while the switcher is in the middle of its pass, which must go on without
    // touching the dead item.
    callback.OnThemeDisabled.Subscribe(&root, [&] {
        heard += '-';
        if (SceneObject* doomed = root.FindChild("D")) doomed->DestroyNow();
    });
    // Created after the switcher has woken. The first ApplyTheme does not know it and leaves it
    // on, and the forced one finds it and switches it off, as "late" is not the theme.
    SceneObject::Create("L", &root).Add<ThemeId>().themeIds = {"late"};

    root.Get<ThemeSwitcher>().ApplyTheme("a");
    EXPECT_EQ(Shown(root), "CL");
    root.Get<ThemeSwitcher>().ApplyTheme("a", true);
    EXPECT_EQ(Shown(root), "C");
    EXPECT_EQ(heard, "-+-+");
}

TEST_F(Themes, ALayoutChangesOnlyItsOwnValuesAndIsUndone) {
    SceneObject& root = Spawn(R"(<Object><ThemeSwitcher themeIdOnAwake="up"/>
        <RectTransformThemeId name="Item" themeIds="up" pos="1 2" size="5">
            <rectTransformData anchoredPosition="0 90"/></RectTransformThemeId></Object>)");
    SceneObject& item = root.Child(0);
    EXPECT_EQ(item.position, Vec2(0, 90));
    // Changed while the layout is applied. The layout names only a position, so undoing it must
    // bring back 1 2 and leave this size alone.
    item.size = Vec2(7);
    root.Get<ThemeSwitcher>().ApplyTheme("");
    EXPECT_EQ(item.position, Vec2(1, 2));
    EXPECT_EQ(item.size, Vec2(7));
}

TEST_F(Themes, TaggedEffectsFollowTheQualityAtOnce) {
    const SceneObject& root = Spawn(R"(<Object><QualitySwitcher/><ThemeSwitcher/>
        <QualityId name="L" qualities="Low"/><QualityId name="m" qualities="Medium only"/>
        <QualityId name="H" qualities="High"/><QualityId name="X" qualities="Low only, Ultra"/></Object>)");
    using enum Quality;
    // A plain quality means that one and everything above, so L shows at all four and H at High
    // and Ultra. With "only" it means just that one, which is how X shows at both ends and not
    // between them.
    for (const auto& [quality, shown] : {std::pair{Ultra, "LHX"}, {Low, "LX"}, {Medium, "Lm"}, {High, "LH"}}) {
        Settings().VfxQuality.SetValue(quality);
        EXPECT_EQ(Shown(root), shown);
    }
}

// Sparks, smoke and glows that are on the screen below the root.
int DrawnEffects(const SceneObject& root) {
    int drawn = int(root.FindAllInChildren<ParticleSystem>().size());
    // An image counts as an effect only if it is blended additively. The comparison adds 1 or 0.
    for (const Image* image : root.FindAllInChildren<Image>()) drawn += image->blend == Blend::Additive;
    return drawn;
}

TEST_F(Themes, TheGamesEffectsThinOutAtEachLowerQuality) {
    using enum Quality;
    struct Row {
        const char* xml;
        const char* theme;  // what makes the effects show at all, for a template that waits for a state
        std::array<int, 3> drawn;  // at Low, Medium and High
    };
    const Row rows[] = {
        {R"(<Use template="battle/locations/Zone3_1"/>)", "", {1, 2, 2}},
        {R"(<Use template="battle/place/highlight"/>)", "", {1, 1, 2}},
        {R"(<Use template="battle/effects/sky_strike"/>)", "", {2, 3, 4}},
        {R"(<Use template="battle/projectiles/impacts/blast"/>)", "", {1, 2, 3}},
        {R"(<Use template="store/bonus/status_look"/>)", "available", {0, 1, 1}},
    };
    for (const Row& row : rows) {
        const auto make = [&]() -> SceneObject& {
            SceneObject& root = Spawn(row.xml);
            root.SetActive(true);
            if (*row.theme) root.Get<ThemeSwitcher>().ApplyTheme(row.theme);
            return root;
        };
        SceneObject& root = make();
        // Goes down from High and back up, so effects that were switched off must also return. The
        // quality's number is the index into the row: Low 0, Medium 1, High 2.
        for (const Quality quality : {High, Low, Medium, High}) {
            Settings().VfxQuality.SetValue(quality);
            EXPECT_EQ(DrawnEffects(root), row.drawn.at(std::size_t(quality))) << row.xml << " at " << int(quality);
        }
        // A template made after the change shows the stored quality from the start.
        Settings().VfxQuality.SetValue(Low);
        EXPECT_EQ(DrawnEffects(make()), row.drawn[0]) << row.xml;
    }
}

}  // namespace

}  // namespace mg::app
