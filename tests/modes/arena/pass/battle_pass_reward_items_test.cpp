/*
 * Spawns a reward set or a hint list from a UI template, hands it award records and checks which
 * item becomes active and what its text says. Init on the set picks the item for the award type,
 * shows it and returns it, so the tests read amounts, child pictures and descriptions through that
 * pointer. Skin titles arrive after Init, so tests that expect one wait before they read it. Safe
 * hints are built either from numbers passed in or from the safes the store has answered with.
 */
#include "modes/arena/pass/battle_pass_reward_hints.hpp"
#include "modes/arena/pass/battle_pass_reward_items.hpp"

#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "store/service/store_test.hpp"
#include "ui/kit/avatars.hpp"

namespace mg::modes {
namespace {

using Type = BattlePassAwardType;

class BattlePassRewards : public store::StoreTest {
protected:
    // The set sits inside a 160 by 160 parent found in the spawned scene. The search result is
    // dereferenced at once, so the template named by the argument must contain a
    // BattlePassRewardSet.
    BattlePassRewardSet& Set(std::string_view track = "pass/rewards") {
        return *Spawn("<Object size='160 160'><Use template='" + std::string(track) + "' name='Set'/></Object>")
                    .FindInChildren<BattlePassRewardSet>();
    }
    static int ShownItems(const BattlePassRewardSet& set) {
        return int(std::ranges::count_if(set.Items(), [](const auto& item) { return item->Object().Active(); }));
    }
};

// The value's meaning depends on the type: an amount for coins and experience, a name for units
// and spells, a number as text for card backs and avatars. An empty skin value stands for a random
// skin. Amounts are grouped by thousands, so 1500 reads "1 500" while 300 stays as it is.
TEST_F(BattlePassRewards, EachAwardTypeShowsOneItemOfItsKindWithItsDescription) {
    struct Case {
        Type type;
        std::string value;
        std::string itemClass;
        std::string description;
    } cases[] = {
        {Type::GOLD, "1500", "CoinsRewardItem", "1 500 gold"},
        {Type::SILVER, "300", "CoinsRewardItem", "300 silver"},
        {Type::SILVER, "12000", "CoinsRewardItem", "12 000 silver"},
        {Type::GEM, "12", "CoinsRewardItem", "12 gems"},
        {Type::SAFE, "RARE", "SafeRewardItem", "A safe full of loot"},
        {Type::NEW_UNIT, "Knight", "UnitRewardItem", "New unit Knight"},
        {Type::UNIT_SKIN, "", "SkinRewardItem", "A random unit skin"},
        {Type::HERO_SKIN, "", "SkinRewardItem", "A random hero skin"},
        {Type::CARD_BACK, "0", "CardBackReward", "A new card back"},
        {Type::AVATAR, "3", "AvatarRewardItem", "A new avatar"},
        {Type::AVATAR_FRAME, "2", "AvatarFrameRewardItem", "A new avatar frame"},
        // The gold skin of a spell shows as its gold card, as the new gold spell does.
        {Type::SPELL_SKIN, "Cinder", "GoldSpellCardRewardItem", "Gold card Cinder"},
        {Type::NEW_SPELL, "Cinder", "GoldSpellCardRewardItem", "New gold spell Cinder"},
        // Cards are named by their titles.
        {Type::SPELL_SKIN, "SwarmOfBeetles", "GoldSpellCardRewardItem", "Gold card Swarm of Beetles"},
        {Type::NEW_UNIT, "RailGun", "UnitRewardItem", "New unit Musketeer"},
        {Type::UNIT_EXP, "40", "UnitExperienceRewardItem", "40 experience for your units"},
    };
    // One set serves all cases on purpose: each Init must hide the item of the case before it, or
    // the count of shown items would rise to two.
    auto& set = Set();
    for (const auto& [type, value, itemClass, description] : cases) {
        auto* item = set.Init({.awardType = type, .awardValue = value});
        // A null item has to stop the test here, because the checks below dereference it.
        ASSERT_NE(item, nullptr) << EnumName(type);
        EXPECT_EQ(ShownItems(set), 1) << EnumName(type);
        // The text of typeid names differs between compilers and may be mangled, so the class name
        // is looked for inside it and not compared as a whole.
        EXPECT_THAT(typeid(*item).name(), testing::HasSubstr(itemClass)) << EnumName(type);
        EXPECT_EQ(item->Description(), description) << EnumName(type);
    }
    set.DeactivateAll();
    EXPECT_EQ(ShownItems(set), 0);
}

TEST_F(BattlePassRewards, CoinsShowOnlyTheirOwnPileAndReadTheAmount) {
    auto& set = Set();
    // The cast gives null when the set returns an item of another class, which the assertion below
    // turns into a failure.
    auto* item = dynamic_cast<CoinsRewardItem*>(set.Init({.awardType = Type::SILVER, .awardValue = "250"}));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Coins(), 250);
    const auto shown = [&](std::string_view name) { return item->Object().FindChild(name)->Active(); };
    EXPECT_FALSE(shown("Gold"));
    EXPECT_TRUE(shown("Silver"));
    EXPECT_FALSE(shown("Gem"));
    // A value that is no number gives an amount of 0, yet the pile is still chosen by the type, so
    // the gold one shows.
    item = dynamic_cast<CoinsRewardItem*>(set.Init({.awardType = Type::GOLD, .awardValue = "lots"}));
    EXPECT_EQ(item->Coins(), 0);
    EXPECT_TRUE(shown("Gold"));
}

TEST_F(BattlePassRewards, AnUnreadableIdIsLoggedAndKeepsTheDescription) {
    auto& set = Set();
    // The pair deduces its second part as a plain character pointer, which lets messages of
    // different lengths share one list.
    for (const auto& [type, error] : {std::pair{Type::AVATAR, "Problem with parsing avatar ID from: x"},
                                      std::pair{Type::AVATAR_FRAME, "Problem with parsing avatar frame ID from: x"},
                                      std::pair{Type::CARD_BACK, "Problem with parsing card back ID from: x"}}) {
        // The expected error is announced before Init, and Logged is asked right after it with no
        // wait, so the message has to be written within Init itself.
        ExpectError(error);
        auto* item = set.Init({.awardType = type, .awardValue = "x"});
        EXPECT_TRUE(Logged(error));
        EXPECT_FALSE(item->Description().empty());
    }
}

TEST_F(BattlePassRewards, ASkinShowsItsPortraitAndTakesItsTitleFromTheServerLater) {
    auto& set = Set();
    auto* item = set.Init({.awardType = Type::UNIT_SKIN, .awardValue = "Knight;1"});
    // A value that names a skin switches from the Random picture to the Portrait. The picture is
    // right at once, while the title needs the wait below.
    EXPECT_FALSE(item->Object().FindChild("Random")->Active());
    EXPECT_TRUE(item->Object().FindChild("Portrait")->Active());
    Wait(1);
    EXPECT_EQ(item->Description(), "Unit skin Gilded Oath");
    // A random skin that is shown meanwhile keeps its own text when a late title comes.
    set.Init({.awardType = Type::UNIT_SKIN, .awardValue = "Knight;1"});
    // No time passes between the two calls, so the title asked for by the first is still on its
    // way when the random skin is shown. The pointer from the first Init is read again below, so
    // the set must reuse one item for the type.
    set.Init({.awardType = Type::UNIT_SKIN, .awardValue = ""});
    Wait(1);
    EXPECT_EQ(item->Description(), "A random unit skin");
    EXPECT_TRUE(item->Object().FindChild("Random")->Active());
}

// The label is fetched once and then only read, so the set itself must push changes into it: the
// late title first, then an empty text when nothing is shown.
TEST_F(BattlePassRewards, ASetWithALabelFollowsTheShownItemsDescription) {
    auto& slot = Spawn("<Use template='pass/award_slot' track='paid' rewards='pass/rewards'/>");
    auto& set = *slot.FindInChildren<BattlePassRewardSet>();
    const auto& label = slot.FindChild("Description")->Get<Text>();
    set.Init({.awardType = Type::UNIT_SKIN, .awardValue = "Knight;1"});
    Wait(1);
    EXPECT_EQ(label.text, "Unit skin Gilded Oath");
    set.DeactivateAll();
    EXPECT_EQ(label.text, "");
}

TEST_F(BattlePassRewards, ASafeHintListsWhatTheStoresSafeHolds) {
    // A part whose amount is 0 gets no line: here 500 gives the silver line, the 0 after it gives
    // none, and 40 with 3 gives the experience line. With a single unit the wording changes to
    // "for one unit".
    EXPECT_EQ(SafeRewardHint::BuildHint("COMMON", 500, 0, 40, 3),
              "<b>Common safe</b><br>500 silver<br>40 experience for each of 3 units");
    EXPECT_EQ(SafeRewardHint::BuildHint("RARE", 0, 0, 25, 1), "<b>Rare safe</b><br>25 experience for one unit");
    // The form that takes only a type reads the store's answer, so the answer has to come first.
    // It holds just the epic safe, hence the empty hint for the legendary one.
    AnswerSafes({{.type = protocol::shop::SafeType::EPIC, .silverBonus = 80, .cardExperience = 60, .cardNumbers = 2}});
    EXPECT_EQ(SafeRewardHint::BuildHint("EPIC"), "<b>Epic safe</b><br>80 silver<br>60 experience for each of 2 units");
    EXPECT_EQ(SafeRewardHint::BuildHint("LEGENDARY"), "");
}

TEST_F(BattlePassRewards, EveryAwardTypeHasItsHintAndASimpleHintShowsItsItemsDescription) {
    auto& hints = Spawn("<Use template='pass/hints'/>");
    std::vector<BattlePassRewardHint*> all;
    // Hints that are inactive are collected too, since a hint need not be showing to belong to the
    // list.
    for (auto* hint : hints.FindAllInChildren<BattlePassRewardHint>(Inactive::Include)) all.push_back(hint);
    // The loop walks the enum's numbers from GOLD to GEM, so it relies on them having no gaps. A
    // type added outside that range would not be checked here.
    for (int type = int(Type::GOLD); type <= int(Type::GEM); ++type) {
        EXPECT_EQ(std::ranges::count(all, Type(type), &BattlePassRewardHint::AwardType), 1) << type;
    }
    auto* unitHint = *std::ranges::find(all, Type::NEW_UNIT, &BattlePassRewardHint::AwardType);
    unitHint->Init("Knight");
    EXPECT_EQ(unitHint->Object().FindChild("Message")->Get<Text>().text, "New unit Knight");
    auto* goldHint = *std::ranges::find(all, Type::GOLD, &BattlePassRewardHint::AwardType);
    goldHint->Init("1500");
    // The gold hint writes the bare grouped amount into Value, whereas the unit hint writes the
    // item's whole description into Message.
    EXPECT_EQ(goldHint->Object().FindChild("Value")->Get<Text>().text, "1 500");
}

}  // namespace
}  // namespace mg::modes
