/*
 * Turns a game state from the server into the players and units that the rest of the battle reads.
 * InitFromGameState copies the facts about table and round first, then CreateModels builds a fresh
 * model per player, hands each to its presenter and lets the presenters create the units. The
 * presenters themselves are reused from state to state; only their models are replaced. The turn
 * in battleState is not touched by this and changes only through its own setters.
 */
#include "battle/engine/core/battle_model.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/table_profile_helper.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "protocol/table/table.hpp"

namespace mg::battle {
namespace {

std::vector<PlayerModelPtr> CreatePlayersModels(const GameState& gameState, const TableInfo& tableInfo) {
    std::vector<PlayerModelPtr> models;
    for (const PlayerState& state : gameState.playerStates) {
        const PlaceInfo* place = FindPlaceInfo(tableInfo, state.playerPlace);
        // FindPlaceInfo answers null for an unknown seat, and the model's constructor needs a real
        // one.
        if (!place) throw std::runtime_error(fmt::format("The table has no place {}", state.playerPlace));
        const bool isHuman = state.playerPlace == tableInfo.playerOnPlace;
        PlayerModel& model = *models.emplace_back(std::make_shared<PlayerModel>(isHuman, state, *place, gameState));
        // Each unit in the state gets a model here, the dead included; which of them stand on the
        // field is settled later by CreateUnits.
        for (const UnitCardState& unit : state.unitStates) {
            model.unitCardStateModels.push_back(std::make_shared<UnitCardStateModel>(state.playerPlace, unit));
        }
    }
    // The size is tested first, so both indexes exist. With seats 1 and 2 and the human on 1 the
    // flags are true and false, which passes; with the human on neither seat both are false, which
    // throws.
    if (models.size() != 2 || models[0]->IsHuman() == models[1]->IsHuman()) {
        throw std::runtime_error("A battle needs the human and one opponent");
    }
    return models;
}

}  // namespace

void BattleState::SetPlayerMoveCompleted(bool isCompleted) {
    LogInfo("*** IsPlayerMoveCompleted {} -> {}", core::ToText(_isPlayerMoveCompleted), core::ToText(isCompleted));
    _isPlayerMoveCompleted = isCompleted;
    // Raised after the value is stored, so a handler that asks IsPlayerMoveCompleted gets true.
    // Going back to false raises nothing.
    if (isCompleted) OnPlayerMoveCompleted.Raise();
}

void BattleState::SetCurrentPlayer(IPlayer* player) {
    _activePlayer = player;
    // The seat is copied, so CurrentTurnPlace needs no player to answer. A player given here must
    // already have a model, or PlayerModel throws.
    _currentTurnPlace = player ? player->PlayerModel().placeNumber : 0;
}

bool BattleState::IsPlayingCard() const {
    return std::ranges::any_of(cardsInUse, [](const ISpellCard* card) { return card != nullptr; });
}

BattleModel::BattleModel(PlayerFactory playerFactory, bool isAutoMoveAvailable)
    : _playerFactory(std::move(playerFactory)), _isAutoMoveAvailable(isAutoMoveAvailable) {}

void BattleModel::InitFromGameState(const GameStateInfo& gameStateInfo, const TableInfo& tableInfo,
                                    const GameState& gameState) {
    namespace Profiles = core::TableProfileHelper;

    partyId = gameStateInfo.partyId;
    tableId = tableInfo.tableId;
    playerPlace = tableInfo.playerOnPlace;
    roundNumber = gameState.roundNumber;
    maxRoundCount = gameState.gameConsts->maxRounds;

    const std::string gameType = Profiles::GetGameType(tableInfo.tableProfile.get()).value_or("");
    isArena = gameType == Profiles::GAME_TYPE_ARENA;
    isAdventure = gameType == Profiles::GAME_TYPE_ADVENTURE;
    isChallenge = gameType == Profiles::GAME_TYPE_CHALLENGE;
    // Comes from the game's constants and not from the table profile, so it can be true together
    // with one of the flags above.
    isTutorial = gameState.gameConsts->isTutorialEnabled;

    CreateModels(gameState, tableInfo);
}

void BattleModel::CreateModels(const GameState& gameState, const TableInfo& tableInfo) {
    // Built completely before the old players are cleared: a state that is refused throws here and
    // leaves the list as it was.
    const std::vector<PlayerModelPtr> models = CreatePlayersModels(gameState, tableInfo);

    _players.clear();
    for (const PlayerModelPtr& model : models) {
        _players.emplace_back(&_playerFactory.Create(*model))->SetPlayerModel(model);
    }
    // A second loop, so that both players hold their new models before either presenter creates
    // units.
    for (const Handle<IPlayer>& player : _players) {
        PlayerModel& model = player->PlayerModel();
        // May add fewer units than there are models: of three visible units with health 5, 0 and
        // 2, CreateUnits makes presenters for the first and the last.
        for (IUnit* unit : player->CreateUnits(model.unitCardStateModels)) model.units.emplace_back(*unit);
    }
}

std::vector<FieldUnit> BattleModel::AllUnits() const {
    std::vector<FieldUnit> all;
    for (const Handle<IPlayer>& player : _players) {
        const std::vector<FieldUnit>& units = player->PlayerModel().units;
        all.insert(all.end(), units.begin(), units.end());
    }
    return all;
}

// The result points into tableInfo.places, so it must not be used after the table or that list has
// gone or changed.
const PlaceInfo* FindPlaceInfo(const TableInfo& tableInfo, int placeNumber) {
    const auto found = std::ranges::find(tableInfo.places, placeNumber, &PlaceInfo::placeNumber);
    return found == tableInfo.places.end() ? nullptr : &*found;
}

}  // namespace mg::battle
