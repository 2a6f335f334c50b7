/*
 * Carries card and deck requests to the server and feeds the answers into the manager it owns,
 * which it registers for the rest of the game. At startup the collection is loaded first, then the
 * decks, and then the service reports itself ready. Later pushes go into the manager too and are
 * announced to listeners afterwards. Skin lists sit in a response cache that is filled from the
 * collection and renewed on the manager's change events. Choices such as the active deck or a skin
 * share one path, which drops needless repeats.
 */
#include "game/cards/game_card_service.hpp"

#include "account/profile/user_profile.hpp"
#include "core/logging/proto_extensions.hpp"
#include "ui/windows/refusal.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::game {

namespace wire = protocol::cards;
using protocol::IsOk;

GameCardService::GameCardService(net::AppService& appService) : BaseService(appService, "Game Card Service") {
    app::AllServices::RegisterSingle<game::CardsManager>(&_manager);
    Listen<UpdateCardCollectionNotify>(std::bind_front(&GameCardService::OnCollectionPushed, this));
    _manager.HeroCardInfoChanged.Subscribe(this, &GameCardService::HandleHeroCardInfoChanged);
    _manager.UnitCardInfoChanged.Subscribe(this, &GameCardService::HandleUnitCardInfoChanged);
}

// The steps are nested because each needs the one before: the decks are asked for when the
// collection is in place, and readiness is reported from the callback of UpdateCardDecks, which
// also runs when the decks could not be loaded.
void GameCardService::InitServiceData() {
    CardCollectionRequest([this](const wire::CardCollectionResponse& response) {
        _manager.InitCollection(response);
        for (const HeroCardInfo& hero : response.heroCards) {
            // Skins are filed under the card's name, so a record that carries no card is passed
            // over.
            if (hero.heroCard) PutSkinDataToCache(CardName(hero), CardType::HERO, hero.skins);
        }
        for (const UnitCardInfo& unit : response.unitCards) {
            if (unit.unitCard) PutSkinDataToCache(CardName(unit), CardType::UNIT, unit.skins);
        }
        UpdateCardDecks([this] { SetServiceDataInited(); });
    });
}

void GameCardService::OnDestroy() {
    app::AllServices::UnRegisterSingle<game::CardsManager>(&_manager);
    // From here on CardsManager() returns null, although the manager itself lives as long as the
    // service object.
    _isDestroyed = true;
    BaseService::OnDestroy();
}

void GameCardService::CardCollectionRequest(net::Callback<wire::CardCollectionResponse> callback) {
    Request(wire::CardCollectionRequest{}, callback, {}, net::NO_TIMEOUT);
}

void GameCardService::CardDecksRequest(net::Callback<const wire::CardDecksResponse*> callback, float timeout) {
    // One callback serves both outcomes, with null for a failure. The pointer is to the answer
    // passed into the lambda, so a callback that needs the decks later has to copy them.
    SequelRequest(
        wire::CardDecksRequest{}, [=](const wire::CardDecksResponse& response) { callback(&response); },
        [=] { callback(nullptr); }, timeout);
}

void GameCardService::UpdateCardDecks(Action callback, float timeout) {
    CardDecksRequest(
        [=, this](const wire::CardDecksResponse* response) {
        LogInfo("deckResp: {}", core::ProtoToString(response));
        // A failed request and a refusal end alike: the manager's decks stay as they were and the
        // callback runs here. After a good answer the callback, which may be empty, is handed on
        // to the choice of the active deck instead, so it is not called twice.
        if (response && IsOk(*response)) {
            _manager.UpdateDecks(response->decks);
            _manager.EnsureActiveDeckChoosed(callback);
        } else if (callback) {
            callback();
        }
        },
        timeout);
}

void GameCardService::OnCollectionPushed(const UpdateCardCollectionNotify& notify) {
    // Collection and decks are both brought up to date before the event is raised, so a listener
    // that asks the manager finds the new state in either.
    _manager.UpdateCollection(notify);
    _manager.UpdateDecks(notify);
    CardCollectionUpdated.Raise(notify);
    // The server may have put a new spell into a free slot.
    if (notify.spellCardInfo && notify.spellCardInfo->isNewCard) {
        LogInfo("Updating card decks, cuz new spell card received: {}", core::ProtoToString(notify));
        UpdateCardDecks();
    }
}

void GameCardService::Announce(const std::optional<UpdateCardCollectionNotify>& change) {
    if (change) CardCollectionUpdated.Raise(*change);
}

void GameCardService::UserCardsRequest(std::int64_t userId) {
    Request(wire::UserCardsRequest{.userId = userId});
}

void GameCardService::FavoriteCardDeckRequest(std::int64_t userId,
                                              net::Callback<const wire::FavoriteCardDeckResponse*> callback) {
    const auto onAnswer = [=, this](const wire::FavoriteCardDeckResponse* response) {
        // Only the player's own deck is corrected, because the levels come from the player's own
        // collection and say nothing about another user's cards. Refusals and answers without a
        // deck are passed on untouched.
        const bool isOwn = userId == account::UserProfile::Instance().UserId;
        if (!isOwn || !response || !IsOk(*response) || !response->deck) return callback(response);
        // The answer is const, so the correction goes into a local copy. That copy ends with this
        // lambda, and the callback must not keep the pointer.
        wire::FavoriteCardDeckResponse corrected = *response;
        CorrectUnitLevels(*corrected.deck);
        callback(&corrected);
    };
    RequestWithDefaultErrorHandling(wire::FavoriteCardDeckRequest{.userId = userId}, onAnswer);
}

// The collection wins over the deck: an entry of level 3 whose unit has level 5 in the collection
// becomes 5. An entry whose unit the collection lacks keeps the level it came with.
void GameCardService::CorrectUnitLevels(UserCardsDeck& deck) const {
    for (UserUnitCardsDeck& entry : deck.unitCards) {
        const auto unit = _manager.GetUnitCardInfo(entry.unitCardName);
        if (!unit || unit->level == entry.level) continue;
        LogInfo("Correcting unit card level from collection: {} -> {}", entry.level, unit->level);
        entry.level = unit->level;
    }
}

// Choices go in turn, so that the last one made is the one that holds.
template <class Choice>
void GameCardService::SendChoice(Choice choice, net::Callback<net::ResponseOf<Choice>> onAnswer, Action onFailed) {
    // There is one slot for each request type, keyed by the address of its kType, so the cast from
    // void below meets only a Choice. The lambdas keep this reference until the answer comes; that
    // works because a std::map does not move its elements when others are added.
    auto& last = _lastWaitingChoices[&Choice::kType];
    // Only the newest choice is compared. With decks 1 and 2 waiting in that order, another 2 is
    // dropped but another 1 is sent, since it changes the outcome. The onAnswer of a dropped
    // repeat is not called.
    if (!onFailed && last && *static_cast<const Choice*>(last.get()) == choice) return;
    last = std::make_shared<Choice>(choice);
    // Compares the pointers, not the values, so an answer clears only its own entry. If 2 was
    // chosen while 1 waited, the answer to 1 finds the entry of 2 in the slot and leaves it there.
    const auto forget = [&last, mine = last] {
        if (last == mine) last = nullptr;
    };
    SequelRequest(
        std::move(choice),
        [=](const net::ResponseOf<Choice>& response) {
            // Forgotten before the callback runs, so that the callback can make the same choice
            // again without its being taken for a repeat.
            forget();
            onAnswer(response);
        },
        [=] {
            forget();
            if (onFailed) onFailed();
        });
}

void GameCardService::SelectActiveCardDeckRequest(int deckNumber, Action onChanged, Action onFailed) {
    const auto onAnswer = [=](const wire::SelectActiveCardDeckResponse& response) {
        // A refusal arrives here as an answer, while a request that fails goes to onFailed through
        // SendChoice, so the caller hears of either in the same way. An empty action is skipped.
        if (const Action& outcome = IsOk(response) ? onChanged : onFailed) outcome();
    };
    SendChoice(wire::SelectActiveCardDeckRequest{.deckNumber = deckNumber}, onAnswer, onFailed);
}

void GameCardService::RandomizeDeckRequest(int deckNumber, CardType cardType,
                                           net::Callback<const UserCardsDeck*> callback) {
    RequestWithDefaultErrorHandling(wire::RandomizeUserDeckRequest{.deckNumber = deckNumber, .cardType = cardType},
                                    [=](const wire::RandomizeUserDeckResponse* response) {
                                        // An answer that carries no deck also gives null. The new
                                        // deck goes to the caller only; nothing here puts it into
                                        // the manager.
                                        callback(response && IsOk(*response) ? response->deck.get() : nullptr);
                                    });
}

void GameCardService::ClearDeckRequest(int deckNumber, Action callback) {
    Request(wire::ClearCardDeckRequest{.deckNumber = deckNumber},
            [=, this](const wire::ClearCardDeckResponse& response) {
                if (!IsOk(response)) return;
                // The manager is told first, so the callback already sees the cleared deck there.
                _manager.OnDeckDeleted(response.deck.get());
                if (callback) callback();
            });
}

void GameCardService::ChangeDeckNameRequest(int deckNumber, std::string deckName) {
    const auto onAnswer = [=, this](const wire::ChangeDeckNameResponse* response) {
        // UpdateDeck takes the server's version of the deck. In the other cases the manager's deck
        // was not touched, so raising DeckUpdated with it brings the old name back. With no
        // answer, or no text for the refusal, the toast is left out but the event still goes.
        if (response && IsOk(*response)) return _manager.UpdateDeck(response->deck.get());
        // The player is told why the name was not taken, and the field shows the deck's name again.
        if (const std::string why = response ? ui::RefusalText(*response) : std::string(); !why.empty())
            ui::WindowsManager::Current().ShowToast(why);
        _manager.DeckUpdated.Raise(_manager.GetDeck(deckNumber));
    };
    RequestWithDefaultErrorHandling(
        wire::ChangeDeckNameRequest{.deckNumber = deckNumber, .deckName = std::move(deckName)}, onAnswer);
}

void GameCardService::LevelUpCardRequest(std::string cardName,
                                         net::Callback<const wire::LevelUpCardResponse*> callback) {
    RequestWithDefaultErrorHandling(wire::LevelUpCardRequest{.cardName = std::move(cardName)}, callback);
}

void GameCardService::CardInfoRequest(std::string cardName, CardType cardType, int cardLevel,
                                      net::Callback<wire::CardInfoResponse> callback) {
    Request(wire::CardInfoRequest{.cardName = std::move(cardName), .cardType = cardType, .cardLevel = cardLevel},
            callback);
}

void GameCardService::MarkNewCardAsShownRequest(std::string cardName, CardType cardType,
                                                net::Callback<const wire::MarkNewCardAsShownResponse*> callback) {
    const auto onAnswer = [=, this](const wire::MarkNewCardAsShownResponse* response) {
        // The collection changes only after the server agrees, and listeners hear of it before the
        // caller does. The caller gets refusals and null too.
        if (response && IsOk(*response)) Announce(_manager.UpdateCollectionIsNewCard(cardName, cardType, false));
        callback(response);
    };
    RequestWithDefaultErrorHandling(wire::MarkNewCardAsShownRequest{.cardName = cardName, .cardType = cardType},
                                    onAnswer);
}

std::string GameCardService::CardCacheKey(std::string_view cardName, CardType cardType) {
    // The type is part of the key, so cards of different types may share a name. Level tables and
    // skins are both looked up under this key.
    return fmt::format("{}{}", cardName, cardType);
}

void GameCardService::LevelTableCardRequest(std::string cardName, CardType cardType,
                                            net::Callback<wire::LevelTableCardResponse> callback) {
    LogInfo("LevelTableCardRequest");
    const std::string key = CardCacheKey(cardName, cardType);
    if (RequestFromCache(key, callback)) return;
    RequestSequelAndCache(key, wire::LevelTableCardRequest{.cardType = cardType, .cardName = cardName}, callback);
}

void GameCardService::CardSkinRequest(std::string cardName, CardType cardType,
                                      net::Callback<wire::CardSkinsResponse> callback) {
    const std::string key = CardCacheKey(cardName, cardType);
    if (RequestFromCache(key, callback)) return;
    RequestAndCache(key, wire::CardSkinsRequest{.cardName = cardName, .cardType = cardType}, callback);
}

// Builds the answer that CardSkinRequest would otherwise fetch, so a card whose skins came with
// the collection needs no request.
void GameCardService::PutSkinDataToCache(std::string_view cardName, CardType cardType,
                                         const protocol::List<CardSkinInfo>& skins) {
    wire::CardSkinsResponse response;
    for (const auto& skin : skins.ShareAll()) response.skins.push_back(skin);
    PutResponseToCache(CardCacheKey(cardName, cardType), std::move(response));
}

void GameCardService::HandleHeroCardInfoChanged(const std::string& heroCardName) {
    const auto hero = _manager.GetHeroCardInfo(heroCardName);
    // A card that is gone or has no skins leaves the cached answer as it is. Loading the
    // collection at startup, by contrast, caches empty lists as well.
    if (hero && !hero->skins.empty()) PutSkinDataToCache(heroCardName, CardType::HERO, hero->skins);
}

void GameCardService::HandleUnitCardInfoChanged(const std::string& unitCardName) {
    const auto unit = _manager.GetUnitCardInfo(unitCardName);
    if (unit && !unit->skins.empty()) PutSkinDataToCache(unitCardName, CardType::UNIT, unit->skins);
}

void GameCardService::SelectCardSkinRequest(std::string cardName, CardType cardType, int skinNumber,
                                            net::Callback<wire::SelectCardSkinResponse> callback) {
    SendChoice(wire::SelectCardSkinRequest{.cardName = cardName, .cardType = cardType, .skinNumber = skinNumber},
               [=, this](const wire::SelectCardSkinResponse& response) {
                   if (IsOk(response)) Announce(_manager.UpdateCollectionCardSkin(cardName, cardType, skinNumber));
                   callback(response);
               });
}

void GameCardService::SelectSpellCardSkinRequest(std::string cardName, bool isGoldSkin,
                                                 net::Callback<wire::SelectSpellCardSkinResponse> callback) {
    // The server takes a flag for spells where the collection keeps a skin number: gold is 1 and
    // the plain skin is 0.
    const int skinNumber = isGoldSkin ? 1 : 0;
    SendChoice(wire::SelectSpellCardSkinRequest{.cardName = cardName, .isGoldSkin = isGoldSkin},
               [=, this](const wire::SelectSpellCardSkinResponse& response) {
                   if (IsOk(response))
                       Announce(_manager.UpdateCollectionCardSkin(cardName, CardType::SPELL, skinNumber));
                   callback(response);
               });
}

}  // namespace mg::game
