/*
 * Runs the deck builder: it ties both decks, the card lists and the hero carousel to the challenge
 * state, and sends the player's deck to the server. OnAwake does all the wiring; InitCoroutine
 * waits a frame and then fills an empty hero slot. The deck is sent on two paths: before a battle,
 * where the battle waits for the answer, and on closing, where it goes out only if it differs from
 * the state's deck. A battle result closes the window and so takes the second path.
 */
#include "challenge/ui/builder/challenge_window.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/services/all_services.hpp"
#include "app/sound/sound_service.hpp"
#include "app/themes/theme_items.hpp"
#include "app/themes/theme_switcher.hpp"
#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/net/data/challenge_data_extensions.hpp"
#include "challenge/net/data/challenge_deck.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/builder/deck_presenter.hpp"
#include "challenge/ui/builder/deck_slots_modifier.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "challenge/ui/cards/challenge_card_preview_factory.hpp"
#include "challenge/ui/cards/challenge_collection_cards_data_source.hpp"
#include "challenge/ui/cards/challenge_heroes.hpp"
#include "challenge/ui/providers/challenge_card_data_providers.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/toggle_button.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeWindow, ui::Window, _userHeroesList, _unitsList, _spellsList, _userDeck, _opponentDeck,
             _opponentHeroPresenter, _challengeCardPreviewFactory, _opponentChallengeCardPreviewFactory,
             _stateThemeSwitcher, _unitsEmpty, _spellsEmpty, OnFightButtonPressed, OnBoostersButtonPressed,
             HandleCollectionTabChanged);

namespace {

using protocol::challenge::CardType;
using protocol::challenge::ChallengeCard;
using Code = protocol::challenge::OperationResult::ResultCode;

// Copies the handles of unit or spell slots into the common slot type, so that one data source
// class serves both lists.
std::vector<Handle<ChallengeCardSlot>> RowOf(const auto& slots) {
    return {slots.begin(), slots.end()};
}

// Alive first, then the heavier: the higher level among units, the dearer among spells.
bool ComesFirst(const CollectionChallengeCardDataProvider& a, const CollectionChallengeCardDataProvider& b) {
    const bool aliveA = a.Data() && a.Data()->IsAlive();
    const bool aliveB = b.Data() && b.Data()->IsAlive();
    // Life outranks weight: a living unit of level 2 comes before a dead one of level 9. A card
    // without data counts as dead. Two equal cards give false both ways, which a sort requires.
    if (aliveA != aliveB) return aliveA;
    return a.SortingWeight() > b.SortingWeight();
}

}  // namespace

ChallengeWindow::ChallengeWindow() = default;
// Defined here, where DeckSlotsModifier is a complete type, as a std::unique_ptr needs when it
// deletes what it holds.
ChallengeWindow::~ChallengeWindow() = default;

void ChallengeWindow::OnAwake() {
    Window::OnAwake();
    Init();
}

void ChallengeWindow::Init() {
    ChallengeNetworkService* service = ChallengeService();
    // Stops before anything is wired: the code below dereferences both the service and the state
    // without another check.
    if (!service || !service->ChallengeState()) throw std::logic_error("The deck builder opens before the challenge");
    _challengeState = service->ChallengeState();
    _cardsManager = &app::AllServices::Get<game::CardsManager>();
    _challengeDeckBuilderMicroService = service->GetMicroService<ChallengeDeckBuilderMicroService>();
    _challengeBattleRunnerMicroService = service->GetMicroService<ChallengeBattleRunnerMicroService>();
    _challengeBattleResultMicroService = service->GetMicroService<ChallengeBattleResultMicroService>();
    // Both calls rely on the lookups above. ConstructDependencies needs the state, the spells'
    // weight needs _cardsManager, and SubscribeToEvents needs the battle result service.
    ConstructDependencies();
    SubscribeToEvents();
}

void ChallengeWindow::ConstructDependencies() {
    IChallengeState& state = *_challengeState;
    _userHeroesList->Construct(state, _userDeck->GetHeroSlot());
    _opponentHeroPresenter->Construct(_opponentDeck->GetHeroSlot());

    // The cards come through a callable and not as a list, so the source can ask the state for the
    // current ones again. The state is captured by reference and has to outlive the source. A
    // unit's weight is its level.
    _unitsSource = std::make_shared<ChallengeCollectionCardsDataSource>(
        state, CardType::UNIT, [&state] { return state.UserUnits(); },
        [](const ChallengeCardData& card) { return card.Level; }, RowOf(_userDeck->UnitsSlots()));
    _unitsList->Construct(_unitsSource, {}, &ComesFirst);
    _unitsList->OnItemsListChanged.Subscribe(this, [this] { _unitsEmpty->SetActive(_unitsList->ItemsList().empty()); });
    _unitsList->OnItemClick.Subscribe(
        this, [this](const std::shared_ptr<CollectionChallengeCardDataProvider>& item) { ShowInfo(item->Data()); });

    // Built like the units' source, but the weight is the mana cost, so a living spell that costs
    // 5 comes before a living one that costs 3. The cost has to be looked up through the window,
    // hence the captured this.
    _spellsSource = std::make_shared<ChallengeCollectionCardsDataSource>(
        state, CardType::SPELL, [&state] { return state.UserSpells(); },
        [this](const ChallengeCardData& card) { return SpellCardManaCost(card); }, RowOf(_userDeck->SpellsSlots()));
    _spellsList->Construct(_spellsSource, {}, &ComesFirst);
    _spellsList->OnItemsListChanged.Subscribe(this,
                                              [this] { _spellsEmpty->SetActive(_spellsList->ItemsList().empty()); });
    _spellsList->OnItemClick.Subscribe(
        this, [this](const std::shared_ptr<CollectionChallengeCardDataProvider>& item) { ShowInfo(item->Data()); });

    _userDeck->Construct(_challengeCardPreviewFactory, state.UserDeck());
    _opponentDeck->Construct(_opponentChallengeCardPreviewFactory, state.EnemyDeck());

    // Only the player's deck gets a modifier. It works on the same slots and the same preview
    // factory as _userDeck, and it is what the deck is later read from, both for a battle and for
    // saving.
    _userDeckSlotsModifier = std::make_unique<DeckSlotsModifier>();
    _userDeckSlotsModifier->Construct(_challengeCardPreviewFactory);
    _userDeckSlotsModifier->Init(&_userDeck->GetHeroSlot(), _userDeck->UnitsSlots(), _userDeck->SpellsSlots());
}

Routine ChallengeWindow::InitCoroutine(std::any) {
    co_await NextFrame();
    // The parts have filled themselves by now. A deck saved without a hero takes the one that the carousel shows, and
    // so counts as changed.
    _userHeroesList->FillEmptyHeroSlot();
}

void ChallengeWindow::SubscribeToEvents() {
    InitSlotsClickHandlers();
    // The handler captures this, so the subscription is kept in a member that OnDestroy resets;
    // otherwise a late result could reach a destroyed window.
    _battleResultReceived = _challengeBattleResultMicroService->OnBattleResultReceived.Subscribe(
        [this](const protocol::challenge::ChallengeBattleResultNotify& notify) { HandleBattleResultReceived(notify); });
}

void ChallengeWindow::UnsubscribeFromEvents() {
    _battleResultReceived.Reset();
}

void ChallengeWindow::InitSlotsClickHandlers() {
    // The opponent's slots get the same handler, so those cards can be inspected too. The data is
    // read at the click and not now, so a slot shows whatever card it holds by then.
    for (const DeckPresenter* deck : {_userDeck.Get(), _opponentDeck.Get()}) {
        for (const Handle<UnitSlot>& slot : deck->UnitsSlots()) {
            slot->OnClick.Subscribe(this, [this](ChallengeCardSlot& clicked) { ShowInfo(clicked.Data()); });
        }
        for (const Handle<SpellSlot>& slot : deck->SpellsSlots()) {
            slot->OnClick.Subscribe(this, [this](ChallengeCardSlot& clicked) { ShowInfo(clicked.Data()); });
        }
    }
}

void ChallengeWindow::OnDestroy() {
    // Done before the base class tears the window down, so that no battle result can call Close
    // halfway through.
    UnsubscribeFromEvents();
    Window::OnDestroy();
}

bool ChallengeWindow::CheckUserDeckIsValid(std::span<const ChallengeCard> challengeCards) {
    const auto count = [&](CardType type) {
        return std::ranges::count_if(challengeCards, [type](const ChallengeCard& card) { return card.type == type; });
    };
    // Exactly one hero and at least one unit; spells are optional. A hero with one unit and no
    // spells passes, a hero with three spells and no unit does not.
    return count(CardType::HERO) == 1 && count(CardType::UNIT) >= 1;
}

void ChallengeWindow::OnFightButtonPressed() {
    // The battle starts only after the server has accepted the deck, so that it is not fought with
    // an older one. The deck is sent even if nothing has changed.
    UpdateUserDeckOnServer([this](bool success) {
        if (success) StartBattle();
    });
}

void ChallengeWindow::OnBoostersButtonPressed() {
    _windowsManager->OpenWindow(ui::WindowType::ChallengeSelectProductToApply);
}

void ChallengeWindow::UpdateUserDeckOnServer(std::function<void(bool)> onComplete) {
    const std::vector<ChallengeCard> deck = _userDeckSlotsModifier->BuildUserDeck();
    if (!CheckUserDeckIsValid(deck)) {
        LogInfo("[ChallengeWindow] User deck is not complete: {}", core::ProtoToString(deck, "UserDeck"));
        _windowsManager->ShowToast(app::L10n("challenge_window_deck_not_valid_toast"));
        // Leaves without calling onComplete: for an incomplete deck the caller hears nothing, and
        // the toast is the only reaction.
        return;
    }
    _challengeDeckBuilderMicroService->UpdateDeckRequest(
        deck, ui::WithProgress(
                  this, [onComplete = std::move(onComplete)](const protocol::challenge::UpdateDeckResponse* response) {
                      // A missing response counts as failure, and the null check has to stay in
                      // front, because the result is read through the pointer.
                      const bool success = response && response->result->resultCode == Code::OK;
                      if (success) LogInfo("[ChallengeWindow] Deck successfully changed");
                      onComplete(success);
                  }));
}

// A refusal is said; a lost answer is not, since the battle may still come.
void ChallengeWindow::StartBattle() {
    _challengeBattleRunnerMicroService->StartChallengeBattle(
        [manager = _windowsManager](const protocol::challenge::StartChallengeBattleResponse& response) {
            LogInfo("[ChallengeWindow] StartBattle response: {}", core::ProtoToString(response));
            if (protocol::IsOk(response) || !manager) return;
            manager->ShowToast(app::L10n("challenge_window_start_battle_refused_toast", ui::RefusalText(response)));
        },
        [](const auto&...) { LogInfo("[ChallengeWindow] StartBattle response: none"); });
}

void ChallengeWindow::Close() {
    // The slots are read before the base class closes the window. Closing on a battle result comes
    // through here as well.
    SaveUserDeckOnServerIfChanged();
    Window::Close();
}

void ChallengeWindow::SaveUserDeckOnServerIfChanged() {
    const std::vector<ChallengeCard> deck = _userDeckSlotsModifier->BuildUserDeck();
    const bool modified = IsUserDeckModified(deck);
    LogInfo("isUserDeckModified: {}", modified ? "True" : "False");
    // There is no check for completeness here, unlike before a battle, so a hero without units is
    // sent as it stands. Nothing waits for the answer, and the window goes on closing.
    if (modified) _challengeDeckBuilderMicroService->UpdateDeckRequest(deck);
}

bool ChallengeWindow::IsUserDeckModified(std::span<const ChallengeCard> userDeck) const {
    // The comparison is with the state's deck as it is now, not as it was when the window opened.
    // The cards are copied because IsEquals is given the protocol's own list type.
    return !_challengeState->UserDeck().IsEquals(protocol::List<ChallengeCard>(userDeck.begin(), userDeck.end()));
}

void ChallengeWindow::ShowInfo(const ChallengeCardDataPtr& challengeCardData) {
    // A click on a slot without a card ends up here with no data and opens nothing.
    if (!challengeCardData) return;
    _windowsManager->OpenWindow(
        ui::WindowType::Info,
        game::InfoWindowParameters::Create(ChallengeDataExtensions::ToInfoCard(*challengeCardData), false));
}

int ChallengeWindow::SpellCardManaCost(const ChallengeCardData& itemData) const {
    const game::SpellCardPtr info = _cardsManager->GetSpellCardInfo(itemData.Name);
    // A spell that the cards manager does not know, or that has no spell part, costs 0 and so
    // sorts behind the dearer ones of its group.
    return info && info->spellCard ? info->spellCard->cost : 0;
}

void ChallengeWindow::HandleBattleResultReceived(const protocol::challenge::ChallengeBattleResultNotify&) {
    // This is the window's own Close, so changes made to the deck since the last save are sent
    // here too.
    Close();
}

void ChallengeWindow::HandleCollectionTabChanged(ui::ToggleButton& toggleButton) {
    // The first tab to be reported is silent, since there is no current tab yet; the sound belongs
    // to a change from one tab to another.
    if (_currentTab && _soundService) _soundService->PlaySound(app::SoundId::UiToggleGroupTabChanged);
    _currentTab = &toggleButton;
    // The tab's tag names the page that it shows; the page's first theme id is the one to switch to.
    SceneObject* page = Object().FindChild(toggleButton.tag);
    const auto* themeId = page ? page->Find<app::IThemeId>() : nullptr;
    if (!themeId || themeId->Ids().empty()) {
        LogError("{}: the tab {} names no page with a theme id", Object().Path(), toggleButton.Object().name);
        // The tab has already become the current one by now; only the theme stays as it was.
        return;
    }
    _stateThemeSwitcher->ApplyTheme(themeId->Ids().front());
}

}  // namespace mg::challenge
