// A player's hand on the battle screen: how its places lay out their cards, how they read the pointer's gestures, and
// how a card glides, lights up and is played.
#include <gmock/gmock.h>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/card_models.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/engine/table/player_session_parameters.hpp"
#include "battle/view/players/hand/card.hpp"
#include "battle/view/players/hand/card_place.hpp"
#include "battle/view/players/interface/player_ui.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/window/battle_window.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "core/text/string_extensions.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "support/game_test.hpp"

namespace mg::battle {
namespace {

using testing::ElementsAre;

// The number goes in through the card's state, while the target type and the usable flag are set
// on the model built from it, so a test can vary either without a rule book behind the card.
SpellStatePtr CardState(int number, TargetType targetType, bool canUse) {
    auto state = ToModel(SpellCardState{.cardNumber = number});
    state->targetType = targetType;
    state->SetCanUse(canUse);
    return state;
}

// A unit that the cards may strike, standing on the near edge of the cancel zone as the board's nearest row does.
class TargetInTheZone : public Component, public ICardTargets {
public:
    // The card itself plays no part in the answer: any card asking about a point inside the
    // rectangle is told that a target stands there.
    bool IsCardTargetAt(const Card&, Vec2 point) const override { return place.Contains(point); }

    // Two opposite corners in board coordinates. The cancel zone reaches from y = -450 to -150, so
    // the rectangle lies wholly within it, and a point such as (400, -200) is in both at once,
    // while (600, -250) and (400, -300) are in the zone alone.
    Rect place{{300, -240}, {500, -170}};
};
MG_COMPONENT(TargetInTheZone, Component);

// Cards are 300 wide at scale 1; the fan and the row below take them at half size.
class Hand : public GameTest {
protected:
    Hand() {
        // The board's centre is the origin and y grows upwards. Both places sit inside the cancel
        // zone: the fan covers y from -400 to -200, so a card pressed where it rests always starts
        // its drag within the zone.
        board = &Spawn(R"(
            <Object size="1600 900">
              <SpellCardsFactory cardPrefab="battle/card"/>
              <Object name="CancelZone" pos="0 -300" size="1600 300"/>
              <ActiveCardPlace name="Fan" pos="0 -300" size="1000 200" cardScale="0.5" rotationStep="10" offset="0"
                               isClickable="true" cancelZone="CancelZone" showCardTransform="Preview"/>
              <Object name="Preview" pos="0 100"/>
              <IdleCardPlace name="Row" pos="0 -300" size="800 200" cardScale="0.5" offset="10" isClickable="true"
                             cancelZone="CancelZone"/>
            </Object>)");
        // These are plain pointers into the spawned tree, which owns the places; they are good
        // only as long as the board stands.
        fan = board->FindInChildren<ActiveCardPlace>();
        row = board->FindInChildren<IdleCardPlace>();
    }

    // Puts a card straight into a place without a glide: position and rotation are final when this
    // returns, so tests read them without stepping a frame. The card is created as a child of the
    // place's object, and so moves along with it.
    Card& Deal(CardPlace& place, int number, TargetType targetType = TargetType::FIELD, bool canUse = true) {
        Card& card = board->Get<SpellCardsFactory>().CreateCard(0, CardState(number, targetType, canUse), false,
                                                                &place.Object());
        card.UpdateSiblingIndex(CardPlace::NextCardIndex());
        place.AddCardInstantly(card);
        return card;
    }

    // The angles come in the order of the place's own list, which is the order of dealing, so they
    // can be compared with a list written from left to right.
    std::vector<float> Rotations(const CardPlace& place) const {
        std::vector<float> angles;
        for (const Card* card : place.Cards()) angles.push_back(card->Object().rotation);
        return angles;
    }

    // These three call the place's handlers directly, with no hit test and no frame in between. A
    // point far outside the place therefore still reaches it, and no click follows a release
    // unless the test sends one itself.
    void Press(CardPlace& place, Vec2 point) { place.OnPointerDown({.position = point}); }
    void DragTo(CardPlace& place, Vec2 point) { place.OnDrag({.position = point, .dragging = true}); }
    void Release(CardPlace& place, Vec2 point) { place.OnPointerUp({.position = point}); }

    SceneObject* board = nullptr;
    ActiveCardPlace* fan = nullptr;
    IdleCardPlace* row = nullptr;
};

TEST_F(Hand, TheOpenedHandFansOutSymmetricallyWithNoUprightCardWhenTheCountIsEven) {
    // With a step of 10, three cards take 10, 0 and -10. Four do not take 15, 5, -5 and -15: the
    // angle 0 is left out, so the two middle cards stand at 10 and -10, twice the usual step
    // apart.
    const struct {
        int count;
        std::vector<float> rotations;
    } cases[] = {{1, {0}}, {3, {10, 0, -10}}, {4, {20, 10, -10, -20}}};
    for (const auto& [count, rotations] : cases) {
        // Empties the fan between the passes, since the angles depend on how many cards it holds.
        fan->DestroyCards();
        for (int number = 1; number <= count; ++number) Deal(*fan, number);
        EXPECT_EQ(Rotations(*fan), rotations) << count << " cards";
    }
}

TEST_F(Hand, TheFanLiesOnAnArcNoWiderThanItsPlaceAndAHiddenCardKeepsOnlyItsShareOfTheTurn) {
    // Three cards of 150 fit: they sit at a sixth, a half and five sixths of the arc, the middle one highest.
    Card& first = Deal(*fan, 1);
    Card& middle = Deal(*fan, 2);
    Card& last = Deal(*fan, 3);
    const Rect place = fan->Object().WorldBounds();
    // At half scale a card is 150 wide, so three take up 450. The first centre lies a sixth of the
    // way along, 75 from the left end at -225, which gives -150; the last mirrors it at +150.
    EXPECT_NEAR(first.Position().x, place.Center().x - 150, 0.5);
    EXPECT_NEAR(middle.Position().x, place.Center().x, 0.5);
    EXPECT_NEAR(last.Position().x, place.Center().x + 150, 0.5);
    EXPECT_NEAR(middle.Position().y, place.Center().y + 50, 0.5);
    EXPECT_LT(first.Position().y, middle.Position().y);

    // Ten would make 1500: they are squeezed into the 1000 of the place.
    for (int number = 4; number <= 10; ++number) Deal(*fan, number);
    const std::vector<Card*> cards = fan->Cards();
    // Each of the ten gets 1000 / 10 = 100 of the width. The first centre is then at 50 and the
    // last at 950, which leaves 900 between them.
    EXPECT_NEAR(cards.back()->Position().x - cards.front()->Position().x, 1000 * 0.9, 0.5);

    // A hidden card still counts for the middle of the turn, but is neither placed nor turned.
    fan->DestroyCards();
    Card& shown = Deal(*fan, 1);
    Card& hidden = Deal(*fan, 2);
    hidden.SetVisible(false);
    // An angle that the layout would not give to either of two cards; finding it unchanged
    // afterwards shows that the hidden card was passed over.
    hidden.Object().rotation = 33;
    fan->RepositionCards(true);
    // The shown card is turned as the first of two, by 10, yet it stands in the centre as if it
    // were alone: the turn counts both cards, the placing only the visible one.
    EXPECT_FLOAT_EQ(shown.Object().rotation, 10);
    EXPECT_NEAR(shown.Position().x, place.Center().x, 0.5);
    EXPECT_FLOAT_EQ(hidden.Object().rotation, 33);
}

TEST_F(Hand, TheRowIsCentredWithItsGapsAndAPressPicksTheNearestCardByXTheLaterOneOnATie) {
    Card& left = Deal(*row, 1);
    Card& right = Deal(*row, 2);
    const float centre = row->Object().WorldBounds().Center().x;
    // Two cards of 150 and the gap of 10 make 310, so each centre lies 75 + 5 = 80 from the middle
    // of the row.
    EXPECT_NEAR(left.Position().x, centre - 80, 0.5);
    EXPECT_NEAR(right.Position().x, centre + 80, 0.5);

    // The height of 999 is far off the row and changes nothing, as only x is compared: the left
    // card is 220 away, the right one 380. There is no limit on the distance either.
    EXPECT_EQ(row->GetCardByPosition({centre - 300, 999}), &left);
    // Here both cards are exactly 80 away, and the one dealt later is chosen.
    EXPECT_EQ(row->GetCardByPosition({centre, 0}), &right);
    row->DestroyCards();
    EXPECT_EQ(row->GetCardByPosition({centre, 0}), nullptr);
}

TEST_F(Hand, ACardThatCannotBeUsedStaysInTheHandAndFailsOnceWhenPulledOut) {
    // The card aims at units and is marked as unusable, so pulling it out has to end in a refusal
    // and not in a drag.
    Card& card = Deal(*fan, 1, TargetType::UNITS, false);
    int failures = 0;
    int hides = 0;
    int drags = 0;
    const Subscription failed = fan->OnUseCardFailed.Subscribe([&](Card&) { ++failures; });
    const Subscription hidden = fan->OnHideCardsEvent.Subscribe([&] { ++hides; });
    const Subscription dragged = fan->OnDragEvent.Subscribe([&](Vec2, Card&) { ++drags; });

    const Vec2 inside = fan->Object().WorldBounds().Center();
    Press(*fan, card.Position());
    // A drag that stays within the fan is no attempt to play the card, so nothing fails yet.
    DragTo(*fan, inside);
    EXPECT_EQ(failures, 0);
    // The first point above the fan fails the card, closes the hand and drops the selection. The
    // second drag then finds no card in hand, which is why both counts stay at one. No release is
    // sent: the refusal does not wait for it.
    DragTo(*fan, {0, 300});
    DragTo(*fan, {0, 320});
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(fan->SelectedCard(), nullptr);
}

TEST_F(Hand, AUsableCardIsPlayedOutsideTheCancelZoneAndPutBackWhenItComesBackIn) {
    // Seen by height, the zone ends at y = -150, so 200 is over the board and -200 is back inside.
    // Coming back cancels the drag as well as the use, while a card that never left has no drag
    // out of the zone to cancel and reports only the use.
    const struct {
        const char* gesture;
        std::vector<Vec2> path;
        int used, canceled, dragCanceled;
    } cases[] = {
        {"released over the board", {{0, 200}}, 1, 0, 0},
        {"released in the zone without leaving it", {{0, -200}}, 0, 1, 0},
        {"brought back into the zone", {{0, 200}, {0, -200}}, 0, 1, 1},
    };
    for (const auto& [gesture, path, used, canceled, dragCanceled] : cases) {
        // A cancelled card goes back to the fan, so it has to be cleared away before the next pass
        // deals its own.
        fan->DestroyCards();
        Card& card = Deal(*fan, 1, TargetType::FIELD, true);
        int uses = 0, cancels = 0, dragCancels = 0;
        // The handlers hold references to this pass's counters. Being declared after them, the
        // subscriptions are destroyed before them.
        const Subscription a = fan->OnUseCardEvent.Subscribe([&](Card&, Vec2) { ++uses; });
        const Subscription b = fan->OnUseCardCanceled.Subscribe([&](Card&) { ++cancels; });
        const Subscription c = fan->OnDragCardCanceled.Subscribe([&](Card&) { ++dragCancels; });

        Press(*fan, card.Position());
        for (const Vec2 point : path) DragTo(*fan, point);
        // The release is sent even when the drag has already cancelled the card; the expected
        // counts show that it neither plays the card nor cancels it a second time.
        Release(*fan, path.back());
        EXPECT_EQ(uses, used) << gesture;
        EXPECT_EQ(cancels, canceled) << gesture;
        EXPECT_EQ(dragCancels, dragCanceled) << gesture;
        // Whichever way the gesture ended, the place must be ready for the next press, with
        // neither the pointer nor a dragged card remembered.
        EXPECT_FALSE(fan->IsPointerDown()) << gesture;
        EXPECT_FALSE(fan->CardDragged()) << gesture;
    }
}

// The zone is the lower third here; a target stands in it at (400, -200).
TEST_F(Hand, ATargetInTheCancelZoneWinsOverItAndNeitherCancelsNorOpensAWayOutOfIt) {
    // Only this test adds a target, so in the others the cancel zone decides alone.
    board->Add<TargetInTheZone>();
    // Whether the card has left the zone is what tells the paths apart. Crossing the target from
    // the hand does not count as leaving, so (600, -250) beyond it does not cancel and the card
    // can go on to the board. Once the card has been at (0, 200), the target still takes it, but
    // the step down to (400, -300), below the target's edge at -240, cancels it.
    const struct {
        const char* gesture;
        std::vector<Vec2> path;
        int used, canceled;
    } cases[] = {
        {"released on the target", {{0, 200}, {400, -200}}, 1, 0},
        {"up from the hand across the target and on through the zone", {{400, -200}, {600, -250}, {600, 200}}, 1, 0},
        {"from the board over the target and down into the zone", {{0, 200}, {400, -200}, {400, -300}}, 0, 1},
        {"brought back into the zone beside the target", {{0, 200}, {0, -200}}, 0, 1},
    };
    for (const auto& [gesture, path, used, canceled] : cases) {
        fan->DestroyCards();
        Card& card = Deal(*fan, 1, TargetType::UNITS, true);
        int uses = 0, cancels = 0;
        const Subscription a = fan->OnUseCardEvent.Subscribe([&](Card&, Vec2) { ++uses; });
        const Subscription b = fan->OnUseCardCanceled.Subscribe([&](Card&) { ++cancels; });

        Press(*fan, card.Position());
        for (const Vec2 point : path) DragTo(*fan, point);
        // A path may end in a cancel during the drag, which leaves no card selected; the release
        // is sent only while one is still held.
        if (fan->SelectedCard()) Release(*fan, path.back());
        EXPECT_EQ(uses, used) << gesture;
        EXPECT_EQ(cancels, canceled) << gesture;
    }
}

TEST_F(Hand, ATapOnTheRestingHandOpensItButADragDoesNot) {
    // The card is unusable, and the tap must open the hand all the same.
    Card& card = Deal(*row, 1, TargetType::FIELD, false);
    int clicks = 0;
    const Subscription clicked = row->OnClickEvent.Subscribe([&] { ++clicks; });

    Press(*row, card.Position());
    Release(*row, card.Position());
    row->OnPointerClick({});
    EXPECT_EQ(clicks, 1);

    Press(*row, card.Position());
    // The drag goes 20 aside and the pointer returns to where it began before the release. The
    // place must therefore remember that a drag took place: comparing the two ends of the gesture
    // would take it for a tap.
    DragTo(*row, card.Position() + Vec2{20, 0});
    Release(*row, card.Position());
    row->OnPointerClick({});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Hand, APressAnywhereButOnTheOpenedHandClosesIt) {
    Card& card = Deal(*fan, 1);
    int hides = 0;
    const Subscription hidden = fan->OnHideCardsEvent.Subscribe([&] { ++hides; });

    // Here the input goes through the driver, and so takes the whole way from the screen to the
    // hand, unlike the direct calls of the gesture tests.
    driver.Press(card.Position());
    driver.Release();
    EXPECT_EQ(hides, 0);
    // The point is in the upper right of the 1600 by 900 board, well away from the fan.
    driver.Tap({700, 400});
    EXPECT_EQ(hides, 1);

    // With no cards there is no open hand to close, so the same tap must stay silent.
    fan->DestroyCards();
    driver.Tap({700, 400});
    EXPECT_EQ(hides, 1);
}

// The battle tutorial's steps that point at the cards of the opened hand keep it from a stray tap; in the others, where
// the player aims at the board or plays alone, a tap beside the hand closes it as in any battle, so that no target
// stays behind the cards.
TEST_F(Hand, OnlyAStepOfTheBattleTutorialThatLeadsToTheCardsKeepsTheHandOpen) {
    Spawn(R"(
        <Object anchor="fill" order="8000">
          <TutorialController pointerClicksLocker="Locker" endMoveAssist="Assist" tutorials="First"/>
          <Object name="First" anchor="fill">
            <Tutorial type="Battle"/>
            <Object name="Cards"><TutorialCommand type="BattleCardsExplain" keepsHandOpen="true"/></Object>
            <Object name="Alone"><TutorialCommand type="WaitForTutorialResult"/></Object>
          </Object>
          <Object name="Assist" active="false"/>
          <Use template="tutorial/clicks_locker" name="Locker" active="false"/>
        </Object>)");
    auto& controller = *flow::TutorialController::Instance();
    // The start has to be scheduled before the battle tutorial is asked for and its steps are
    // started by hand.
    controller.ScheduleTutorialStart();
    flow::Tutorial& tutorial = *controller.GetTutorial(ui::TutorialType::Battle);
    using enum ui::TutorialCommandType;
    // Keeping the hand open takes both things together: a step marked with keepsHandOpen, and that
    // step being activated. The second case has the mark without the activation, the third the
    // activation without the mark, and both let the tap close the hand.
    const struct {
        ui::TutorialCommandType step;
        bool shown;
        bool closes;
    } cases[] = {{BattleCardsExplain, true, false},
                 {BattleCardsExplain, false, true},  // not yet on its way: the battle goes on as any other
                 {WaitForTutorialResult, true, true}};
    for (const auto& [step, shown, closes] : cases) {
        // Takes down the step of the previous pass, so that only the one under test can have a
        // say.
        tutorial.DisableAllCommands();
        tutorial.StartTutorial(step);
        // Starting a step does not activate it; this trigger does, as the check below confirms
        // before the tap relies on it.
        if (shown) controller.TutorialCommandTriggered(ui::TutorialType::Battle, step);
        ASSERT_EQ(ui::Tutorials::StartedTutorialStep()->activated, shown);
        Deal(*fan, 1);
        int hides = 0;
        const Subscription hidden = fan->OnHideCardsEvent.Subscribe([&] { ++hides; });
        driver.Tap({700, 400});
        EXPECT_EQ(hides, closes ? 1 : 0) << core::ToText(step) << " shown " << shown;
        fan->DestroyCards();
    }
}

TEST_F(Hand, MovingTheCardsToAnotherPlaceKeepsTheirOrder) {
    // The numbers fall, so a move that sorted the cards by number would show up as 3, 7.
    Deal(*row, 7);
    Deal(*row, 3);
    row->MoveCardsTo(*fan);
    std::vector<int> numbers;
    for (const Card* card : fan->Cards()) numbers.push_back(card->CardNumber());
    EXPECT_THAT(numbers, ElementsAre(7, 3));
    EXPECT_FALSE(row->HasCards());
}

TEST_F(Hand, ACardGlidesToItsSpotInAFifthOfASecondAndSaysSoEvenWhenItIsThereAlready) {
    Card& card = Deal(*row, 1);
    int arrivals = 0;
    const Subscription arrived = card.OnCardMoveComplete.Subscribe([&] { ++arrivals; });

    // The card is sent to where it already stands. Whoever waits for the arrival would wait
    // forever if a move of no length stayed silent, so the event must come within a frame.
    card.Move(card.Position(), false);
    Step();
    EXPECT_EQ(arrivals, 1);

    const Vec2 spot = card.Position() + Vec2{400, 120};
    card.Move(spot, false);
    // Halfway through the 0.2 seconds the card is still on its way; 0.12 more makes 0.22, just
    // past the end. The final position is compared exactly, so the glide must finish on the spot
    // itself and not merely near it.
    Wait(0.1);
    EXPECT_TRUE(card.IsMoving());
    Wait(0.12);
    EXPECT_FALSE(card.IsMoving());
    EXPECT_EQ(card.Position(), spot);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(Hand, ACardWhoseHandMovesUnderItStillReachesItsSpotSoon) {
    Card& card = Deal(*row, 1);
    // The way is only half a pixel, much shorter than the push the hand gets below. The spot is a
    // world position, so the card has to end there exactly even though its parent has moved by
    // (-5, -8) since the glide began.
    const Vec2 spot = card.Position() + Vec2{0.5f, 0};
    card.Move(spot, false);
    board->SetWorldPosition(board->WorldPosition() + Vec2{-5, -8});  // a shake carries the hand off
    Wait(0.25);
    EXPECT_FALSE(card.IsMoving());
    EXPECT_EQ(card.Position(), spot);
}

TEST_F(Hand, GoldAndComboChooseOneOfFourGlows) {
    CardSelection& selection = *Deal(*row, 1).CardSelection;
    // The third field points to a member of CardSelection, so each case names the colour it
    // expects and the check reads it from the card itself, whatever value the prefab gives it.
    const struct {
        bool gold, combo;
        Color CardSelection::*look;
    } cases[] = {{false, false, &CardSelection::HighlightNormal},
                 {false, true, &CardSelection::HighlightCombo},
                 {true, false, &CardSelection::HighlightNormalGold},
                 {true, true, &CardSelection::HighlightComboGold}};
    for (const auto& [gold, combo, look] : cases) {
        selection.SetGold(gold);
        selection.SetCombo(combo);
        EXPECT_EQ(selection.Highlight->color, selection.*look) << gold << combo;
    }
}

TEST_F(Hand, AUsedCardCompletesOnceAndASecondUseCompletesAtOnce) {
    Card& card = Deal(*row, 1);
    int completions = 0;
    // The first use runs its course and reports only at its end; the second, on a card already
    // used, reports without playing anything. Both add to one counter, so the 1 after a single
    // frame is the second call's and the 2 after three seconds includes the first's.
    card.Use(nullptr, false, false, true, [&] { ++completions; });
    // Announced before the call that logs it.
    ExpectError("Card already used, skipping");
    card.Use(nullptr, false, false, true, [&] { ++completions; });
    Step();
    EXPECT_EQ(completions, 1);
    Wait(3);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(row->HasCards());
}

// The human's presenter in a battle against the local server, at the start of the human's first turn.
class HumanPlayer : public GameTest {
protected:
    // Goes through the real start of the game: past the intro and the agreement to the lobby, then
    // into a battle with a set seed and deck. The wait for the unit hint and one second more bring
    // it to the point where the human may act.
    HumanPlayer() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby\n"
           "server battle seed=5 level=3 mine=Knight,Golem,Gunslinger,Bonebow,Cinder,Unveil,BearTrap,Mend\n"
           "await-window Battle\nawait Hints/SelectUnit\nwait 1");
        // The window can be looked up only once the script has brought the battle up, so this
        // cannot move into an initialiser.
        controller = &The<BattleWindow>().Controller();
        human = &Player::Of(controller->FirstPlayer());
    }

    // Looks the hand up anew on each call, so after a card has been played the same index gives
    // another one. An index beyond the hand throws instead of reading past its end.
    Card& InHand(int index = 0) const { return *human->UI().GetActiveCardPlace().Cards().at(std::size_t(index)); }

    BattleController* controller = nullptr;
    Player* human = nullptr;
};

TEST_F(HumanPlayer, ACardThatTheServerPlaysForItIsPlayedFromTheHandUnlessItWasPlayedAlready) {
    // On auto move the server would be playing for the human, and the throw would take another
    // path than the one tested here.
    ASSERT_FALSE(human->AutoMove());
    Card& card = InHand();
    // Kept aside because the card is gone from the hand by the time it is looked up by number.
    const int number = card.CardNumber();
    human->ThrowSpellCard(card.SpellCardStateModel(), false);
    // The gate closes within the call itself, before a frame has passed, so no later action can
    // slip in ahead of the card.
    EXPECT_FALSE(controller->CanProcessNextGameAction());
    Step();
    EXPECT_TRUE(card.IsUsed());
    Wait(3);
    EXPECT_EQ(human->UI().GetCard(number), nullptr);
    EXPECT_TRUE(controller->CanProcessNextGameAction());

    // The usual case: the card went as the move was sent, and the server's echo only opens the gate.
    Card& sent = InHand();
    // The card is used here first. The throw that follows for the same state finds it used, skips
    // the play, which the log line proves, and still has to open the gate.
    human->ThrowHumanSpellCard(sent.CardNumber());
    human->ThrowSpellCard(sent.SpellCardStateModel(), false);
    Wait(3);
    EXPECT_TRUE(Logged("OnUseSpell skip card.Use()"));
    EXPECT_TRUE(controller->CanProcessNextGameAction());
}

// A secret of the human's that the server plays openly on auto move loses its icon, which opens the gate at once, and
// is then played from the hand; the end of that play must not open the gate again once another step has closed it.
TEST_F(HumanPlayer, ASecretPlayedOpenlyOnAutoMoveOpensTheGateOnceAndNotAgainAfterItCloses) {
    using namespace protocol::parameter;
    // As the server's echo would set it, without the server playing for the human meanwhile.
    human->GetAutoMoveSessionParameter()->ChangeValue(
        {.value = TypeValue{.boolVal = true}, .type = ParamType::BOOLEAN});
    ASSERT_TRUE(human->AutoMove());
    Card& card = InHand();
    // The same state is now both a card in the hand and a secret with an icon, so the throw has
    // two things to finish, and either could open the gate.
    human->UI().AddSecret(card.SpellCardStateModel());
    human->ThrowSpellCard(card.SpellCardStateModel(), false);
    Step();
    // After one frame the gate is open although the card has only begun its play: it was the loss
    // of the icon that opened it.
    EXPECT_TRUE(controller->CanProcessNextGameAction());
    EXPECT_FALSE(human->UI().HasSecretIcon(*card.SpellCardStateModel()));
    EXPECT_TRUE(card.IsUsed());

    // Stands for a later step that closes the gate while the card is still being played. Three
    // seconds outlast that play, so a second opening at its end would be seen.
    controller->LockGameActionProcessing();
    Wait(3);
    EXPECT_FALSE(controller->CanProcessNextGameAction());
    controller->ReleaseGameActionProcessing();
}

// A hand holds at most four cards; opened, none of them lies over what another one says it does, and the board
// beneath is dimmed.
TEST_F(HumanPlayer, AFullOpenedHandDimsTheBoardAndLeavesEveryCardsTextInSight) {
    const SceneObject& veil = *human->UI().Object().FindChild("HandVeil");
    EXPECT_FALSE(veil.Active());
    Do("tap Human/UI/IdleHand\nwait 1");
    EXPECT_TRUE(veil.Active());
    CardPlace& fan = human->UI().ActiveCardPlace();
    auto& factory = human->UI().Object().Get<SpellCardsFactory>();
    // Fills the fan up to four however many cards the battle dealt, each with a number of its own.
    for (int number = 90; fan.Cards().size() < 4; ++number) {
        Card& card = factory.CreateCard(0, ToModel(SpellCardState{.cardNumber = number}), false, &fan.Object());
        card.UpdateSiblingIndex(CardPlace::NextCardIndex());
        fan.AddCardInstantly(card);
    }
    const std::vector<Card*> cards = fan.Cards();
    for (std::size_t below = 0; below < cards.size(); ++below) {
        const Rect text = cards[below]->Object().FindChild("Description")->WorldBounds();
        // A later card lies over an earlier one, so only the pairs with a higher index on top are
        // checked, six for four cards. The whole of the upper card is held against just the text
        // of the lower one, as overlapping elsewhere is allowed.
        for (std::size_t above = below + 1; above < cards.size(); ++above) {
            EXPECT_FALSE(cards[above]->Object().WorldBounds().Overlaps(text)) << "card " << above << " over " << below;
        }
    }
}

TEST_F(HumanPlayer, ARestoreDropsAThrowThatWasWaitingForTheCardsToSettle) {
    // A new card on show holds the throw back.
    human->AddCardToHand(ToModel(SpellCardState{.cardNumber = 99}), false);
    // The number outlives the restore, so the card is looked up by it afterwards and not through a
    // reference taken before.
    const int number = InHand().CardNumber();
    human->ThrowSpellCard(InHand().SpellCardStateModel(), false);
    Step();
    // Without this check the test could pass on a throw that had never been held back.
    EXPECT_FALSE(InHand().IsUsed());

    controller->GetMicroService<BattleGameStateRestoreMicroService>()->RestoreGameState();
    // Three seconds after the server's answer, the time in which a thrown card is gone in the
    // tests above, a throw that had survived the restore would have used up the card.
    Do("await-log \"On ComeUpResponse received\"\nwait 3");
    Card* restored = human->UI().GetCard(number);
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->IsUsed());
}

}  // namespace
}  // namespace mg::battle
