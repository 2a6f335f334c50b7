// A template joins these tests by existing.
#include <filesystem>

#include "account/widgets/user_info.hpp"
#include "cards/train/train_unit_window.hpp"
#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/ui/boosters/apply_product_parameters.hpp"
#include "challenge/ui/boosters/challenge_product_effect_data.hpp"
#include "challenge/ui/result/challenge_battle_result_window.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/data_asset.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "modes/adventure/results/adventure_result_window.hpp"
#include "modes/adventure/results/tutorial_result_window.hpp"
#include "modes/arena/pass/battle_pass_dialogs.hpp"
#include "modes/arena/windows/arena_result_window.hpp"
#include "modes/arena/windows/arena_season_result_window.hpp"
#include "modes/news/windows/news_windows.hpp"
#include "modes/quests/reroll/reroll_mission_dialog.hpp"
#include "modes/trials/windows/trial_award_window.hpp"
#include "store/offers/home_ads.hpp"
#include "store/purchase/purchase_congratulations_window.hpp"
#include "store/windows/buy/buy_amplification_window.hpp"
#include "store/windows/buy/buy_safe_window.hpp"
#include "store/windows/buy/buy_silver_for_gold_dialog.hpp"
#include "store/windows/choose_unit/choose_unit_window.hpp"
#include "support/game_test.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/dialogs/not_enough_energy_dialog.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::ui {
namespace {

// What a window is opened with, where no parameters would leave it empty or fail.
std::any SampleParameters(WindowType type) {
    // The result is a std::any, which gives back only the exact type put in. Each case must
    // therefore build the very type its window takes out; a mismatch compiles and shows itself at
    // run time.
    switch (type) {
    case WindowType::Dialog:
        // Title, message, both buttons and the close button are all set, so the fit check sees the
        // dialog at its fullest.
        return DialogParameters{.title = "The connection was lost",
                                .message = "The server cannot be reached. Check your network, and then try again.",
                                .okButtonText = "Reconnect",
                                .cancelButtonText = "Quit",
                                .showCloseButton = true};
    case WindowType::Help:
        // The markup in the text puts a styled run through the layout as well.
        return HelpParameters{"The arena", "Win battles to climb the leagues. <b>Each season</b> ends with a reward."};
    case WindowType::NotEnoughEnergy: return NotEnoughEnergyParameters{.price = 1250, .zoneName = "Marsh"};
    // A bare enum value is the whole parameter here, with no struct around it.
    case WindowType::MiniStore: return PurchasableContentType::GOLD;
    case WindowType::BuyNextBattlePassLevel:
        // For a unit skin the award value packs a name and a number into one string, parted by a
        // semicolon.
        return modes::BattlePassBuyNextLevelParameters{
            .info = {.awardType = protocol::arena::BattlePassAwardType::UNIT_SKIN, .awardValue = "Knight;1"}};
    case WindowType::BattlePassPurchase:
        return modes::BattlePassPurchaseParameters{.BattlePassPrice = {.priceId = 1, .priceValue = 499},
                                                   .ContentName = "battle_pass"};

    case WindowType::BuySafe:
        // The outer braces make the window's parameters, the inner ones the description of the
        // safe held in them.
        return store::BuySafeWindowParameters{{.type = protocol::shop::SafeType::LEGENDARY, .goldCost = 450,
                                               .silverBonus = 1500, .cardExperience = 250, .cardNumbers = 5,
                                               .newCardChance = 12500}};
    case WindowType::BuyAmplification:
        // Three prices of growing duration, each with a bonus cost below its plain cost: 120
        // against 150, 320 against 400, 700 against 900.
        return store::BuyAmplificationWindowParameters{
            {.type = protocol::shop::AmplificationType::STRONG,
             .adventureMoneyBonus = 50,
             .adventureExpBonus = 50,
             .prices = {{.priceId = 4, .goldCost = 150, .durationTime = 24, .bonusGoldCost = 120},
                        {.priceId = 5, .goldCost = 400, .durationTime = 72, .bonusGoldCost = 320},
                        {.priceId = 6, .goldCost = 900, .durationTime = 168, .bonusGoldCost = 700}}}};
    case WindowType::BuySilverForGold:
        return store::BuySilverForGoldDialogParameters{.priceInfo = {.id = 4, .silverAmount = 10000, .goldCost = 130},
                                                       .priceIndex = 3};
    case WindowType::UserProfile:
        // Takes the id of the profile now signed in, so the fixture must have started the game
        // before this is called.
        return account::widgets::UserProfileWindowParameters{account::UserProfile::Instance().UserId};
    case WindowType::PurchaseCongratulations:
        return store::PurchaseCongratulationsParameters{
            {.ContentType = account::PurchasedContentInfo::PurchasedContentType::GOLD, .PriceIndex = 4, .TotalQuantity = 6500}};
    // The braces around this case are required: C++ forbids a jump to a later label past the
    // initialisation of a local variable in the same scope.
    case WindowType::AdventureResult: {
        modes::AdventureResultWindowParameters won;
        won.Result.zoneName = "Zone1";
        won.Result.battleNumber = 3;
        won.Result.isWin = true;
        won.Result.stars = 3;
        return won;
    }
    case WindowType::HomeAdsWindow: {
        store::HomeAdsWindowParameters advert;
        advert.homeAds.header = "The lantern fair";
        advert.homeAds.msg = "Three nights of lights in the marsh, and every safe opens with a gift inside.";
        // The product is computed in int: three days come to 259,200,000 milliseconds. A 32-bit
        // int holds up to 24 days counted this way; 25 would overflow, so a longer span needs a
        // wider literal.
        advert.homeAds.showTimeout = 3 * 24 * 3600 * 1000;
        // The two intents use different schemes, one for the web and one of the game's own.
        advert.homeAds.buttons = {{.label = "Read more", .intent = "https://marrowgate.example/fair"},
                                  {.label = "To the store", .intent = "game://store"}};
        return advert;
    }
    // The window supplies its own sample, so a change to its parameters is made there and not
    // here.
    case WindowType::NewsWindow: return modes::NewsWindow::CreateFakeParams();
    case WindowType::TutorialResult: return modes::TutorialResultWindowParameters{.Result = {.isWin = true}};
    case WindowType::ArenaResult:
        // The rank shows 2 of 4 stars, so both filled and empty stars are called for.
        return modes::ArenaResultWindowParameters{
            .ArenaResult = {.result = protocol::arena::GameArenaResult::WIN,
                            .newRank = protocol::arena::UserRank{.leagueNumber = 12, .stars = 2, .maxStars = 4},
                            .winBattleSilverAward = 40}};
    case WindowType::ChallengeBattleResult: {
        using protocol::challenge::CardType;
        challenge::ChallengeBattleResultWindowParameters lost;
        lost.BattleResult.result = protocol::challenge::ChallengeBattleResult::LOOSE;
        // Makes a card of level 1 and hands back a shared pointer, the form in which the lists of
        // cards left in the deck hold their entries. The name is taken by value so that it can be
        // moved on into the card.
        const auto card = [](std::string name, CardType cardType, int place, int health, int maxHealth) {
            auto made = std::make_shared<challenge::ChallengeCardData>(std::move(name), cardType);
            made->PlaceOrIndexInDeck = place;
            made->Level = 1;
            made->Health = health;
            made->MaxHealth = maxHealth;
            return made;
        };
        // One unit is wounded, with 20 of 38 health, and one is whole, with 29 of 29, so both
        // states appear.
        lost.UnitsLeftInDeck = {card("Knight", CardType::UNIT, 1, 20, 38), card("Rocketman", CardType::UNIT, 3, 29, 29)};
        lost.SpellsLeftInDeck = {card("Mend", CardType::SPELL, 2, 1, 1)};
        // Golem takes place 2, the one left free between the two units still in the deck at 1 and
        // 3. In the same way the spent spell below has place 1 and the one left has 2.
        lost.BattleResult.userUnits = {
            {.name = "Golem", .type = CardType::UNIT, .placeOrIndex = 2, .level = 1, .maxHealth = 48}};
        lost.BattleResult.dropoutsSpells = {{.name = "Cinder", .type = CardType::SPELL, .placeOrIndex = 1, .level = 1}};
        return lost;
    }
    case WindowType::Info:
        // Built from the cards the signed-in player holds, as the deck and training samples below
        // are, so these cases depend on the game being loaded.
        return game::InfoWindowParameters::Create(game::CardsManager::Current().UnitCards(), 0, true);
    case WindowType::DeckConstructor: return game::CardsManager::Current().ActiveDeck();
    case WindowType::Train:
        // Taking front() needs at least one unit card, as it is undefined on an empty list. The
        // two offers differ in value: five trainings at once cost 270 where five single ones would
        // cost 300, for the same 100 points.
        return game::TrainUnitWindowParameters{
            .TrainCardInfo = {.trainingCardId = 1,
                              .unitCardName = game::CardName(*game::CardsManager::Current().UnitCards().front()),
                              .cost = 60,
                              .points = 20,
                              .trainCostInfos = {{.trainNumber = 1, .cost = 60, .points = 20},
                                                 {.trainNumber = 5, .cost = 270, .points = 100}}}};
    case WindowType::ChooseUnit:
        return store::ChooseUnitWindowParameters{.title = "A gift of 200 experience for one unit",
                                                 .UnitsList = {"Knight", "Golem", "Rocketman", "Lamplighter"}};
    case WindowType::ArenaSeasonResult: {
        protocol::arena::GameArenaInfo info;
        info.seasonInfo = protocol::arena::SeasonInfo{.seasonNumber = 4, .prevSeasonMaxLeague = 7, .prevSeasonMaxRating = 0};
        info.userSeasonTopAward = protocol::arena::UserSeasonTopAwardInfo{
            .seasonTopGoldAward = 40, .seasonTopSilverAward = 6000, .seasonTopPlace = 12};
        // The season info is moved in because it is not used again; the battle pass awards hold a
        // single entry with both gold and silver.
        return modes::ArenaSeasonResultWindowParameters{
            .gameArenaInfo = std::move(info),
            .battlePassAwards = std::vector<protocol::arena::UserBattlePassAward>{{.gold = 25, .silver = 1500}}};
    }
    case WindowType::TrialAward:
        return modes::TrialAwardParameters{
            .Award = {.safeTier = 2, .goldAward = 10, .silverAward = 600, .cardNames = {"Knight", "Golem", "Lamplighter"}}};
    case WindowType::RerollMission: return modes::RerollMissionParameters{.missionNumber = 1};
    case WindowType::ChallengeApplyProductToUnit:
    case WindowType::ChallengeApplyProductToSpell: {
        // Both types share this case, so the type decides which booster is described: one that
        // restores spells or one that heals units.
        const bool spells = type == WindowType::ChallengeApplyProductToSpell;
        // The name, effect and texts must switch together, since they describe one product. The
        // healing text alone has a {0} slot for a number; the text for spells has none.
        const protocol::challenge::ChallengeProduct booster{
            .name = spells ? "restore_spell" : "heal",
            .cost = 30,
            .effect = spells ? protocol::challenge::ChallengeProductEffect::RESTORE_SPELL
                             : protocol::challenge::ChallengeProductEffect::HEAL,
            .effectValue = 4,
            .title = spells ? "Rekindled Seal" : "Field Medic",
            .description = spells ? "Makes each chosen spell ready to cast again."
                                  : "Gives back {0} health to each chosen unit, never above its maximum."};
        // The effect data is read from the game's own config and not made up here, so the sample
        // follows changes to that asset.
        return challenge::WindowParametersFactory::Create(
            booster, *DataAsset<challenge::ChallengeProductEffectData>::Load("config/challenge/product_effects"));
    }
    // An empty std::any, for the windows that can be opened without parameters.
    default: return {};
    }
}

// What the server holds for a window to show itself full: the challenge's run halfway along its road, with wounded,
// fallen and spent cards for the boosters and coins to pay for them.
std::string_view Arrangement(WindowType type) {
    // The commands are string literals, which live as long as the program, so returning a view of
    // them is sound. The restart has to come after the server lines, and the wait for the lobby
    // last, so that the game is back up with the new state before a window is opened. An empty
    // view means that there is nothing to arrange.
    switch (type) {
    case WindowType::ChallengeLobby:
    case WindowType::Challenge:
    case WindowType::ChallengeSelectProductToApply:
    case WindowType::ChallengeApplyProductToUnit:
    case WindowType::ChallengeApplyProductToSpell:
        return "server challenge checkpoint 3\nserver challenge wounded\nserver challenge coins 480\nrestart\n"
               "await-window Lobby";
    default: return {};
    }
}

std::vector<std::string> WindowTemplates() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(AssetPath("windows"))) {
        // The stem serves both as the test's name and as the WindowType to parse, so Dialog.xml
        // would test WindowType::Dialog. The path turns into a std::string implicitly, which works
        // where paths are made of char, as on Linux.
        names.push_back(file.path().stem());
    }
    // A directory is listed in no specified order; sorting keeps the order of the tests the same
    // from run to run.
    std::ranges::sort(names);
    return names;
}

class EveryWindow : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    // In the environment's language, so that each translation can be looked at: LANGUAGE=ru_RU ctest -R EveryWindow
    EveryWindow() : GameTest("BootScene", true) {
        // Runs anew for each window, as a fixture is constructed for each test: the agreement is
        // accepted and the lobby reached before the test body begins.
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
    }

    static void ExpectButtonsOnScreen(const SceneObject& window) {
        // Read from the root at each call, so that it follows the latest resize.
        const Rect screen = World::Current().Root().WorldBounds();
        for (const Button* button : window.FindAllInChildren<Button>()) {
            const SceneObject& object = button->Object();
            const Rect bounds = object.WorldBounds();
            const Vec2 rounding(1);
            // Each corner is drawn in by one unit before the comparison, so a button may overlap
            // an edge by up to that much: 0.6 beyond passes, 1.5 fails. Buttons inside a scroll
            // view are exempt, since they may rightly lie out of sight until scrolled to.
            EXPECT_TRUE(object.FindInParents<ScrollView>() ||
                        (screen.Contains(bounds.min + rounding) && screen.Contains(bounds.max - rounding)))
                << object.Path() << " is off the screen";
        }
    }
};

TEST_P(EveryWindow, OpensAndFitsAtThreeSizes) {
    const auto type = ParseEnum<WindowType>(GetParam());
    // Done once, before the first size, because the arrangement restarts the game and would take
    // an open window with it.
    if (const std::string_view arrangement = Arrangement(type); !arrangement.empty()) Do(arrangement);
    // The element type is spelled out as std::string because "resize " + size would not compile
    // with two character pointers.
    for (const std::string size : {"1280x720", "1024x768", "2560x1080"}) {
        SCOPED_TRACE(size);
        // Resizes before opening, so each window is laid out from the start at the size under
        // test.
        Do("resize " + size);
        Handle<Window> window;
        // The assertion follows at once, so the window must have been handed to the callback by
        // the time OpenWindow returns.
        WindowsManager::Current().OpenWindow(type, SampleParameters(type), [&](Window* made) { window = made; });
        ASSERT_TRUE(window);
        // A window that has already gone also ends the wait; otherwise one that closes itself
        // would keep it going until it failed.
        driver.Await([&] { return !window || window->Active(); }, "the window to show");
        Do("wait 0.5\nexpect-fit");
        // Some close by themselves, as the login window does.
        if (!window) return;
        ExpectButtonsOnScreen(window->Object());
        // With the variable unset, getenv returns null and no picture is taken. With it set, each
        // window leaves one file per size, such as Dialog_1280x720.png.
        if (const char* folder = std::getenv("MG_SHOTS"))
            Do(fmt::format("shot {}/{}_{}.png", folder, GetParam(), size));
        // Closed before the next size, so that the next round opens a window of its own.
        WindowsManager::Current().CloseWindow(*window);
    }
}

// The stems become part of the test names, where GoogleTest allows only letters, digits and
// underscores, so a template's file name must keep to these. The directory is read while tests are
// being registered, before any fixture exists.
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, testing::ValuesIn(WindowTemplates()),
                         [](const auto& info) { return info.param; });

using EveryTemplate = GameTest;

TEST_F(EveryTemplate, Loads) {
    std::string sources;
    // All the sources are gathered before any template is built, because a part may be included by
    // a template that comes later in the list.
    for (const Template& each : Template::All()) sources += ReadAsset(each.File());
    for (const Template& each : Template::All()) {
        try {
            // Only an AssetError is weighed below; an exception of another type ends the test as a
            // failure.
            each.Prototype();
        } catch (const AssetError& error) {
            // A part may name handlers and objects of whatever includes it, and is checked there.
            const bool isPart = sources.find(fmt::format("template=\"{}\"", each.Key())) != sources.npos;
            // A failure is forgiven if some source includes this template by its key, and reported
            // with the error's own text if none does.
            EXPECT_TRUE(isPart) << error.what();
        }
    }
}

}  // namespace
}  // namespace mg::ui
