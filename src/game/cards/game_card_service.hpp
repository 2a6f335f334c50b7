// Reads and changes the player's cards and decks on the server, and owns the CardsManager.
// A callback that takes a pointer gets null if the request failed; the others are not called then, unless they say so.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/cards/cards_manager.hpp"
#include "game/cards/deck_edit_queue.hpp"
#include "net/service/base_service.hpp"

namespace mg::game {

class GameCardService : public net::BaseService<protocol::cards::GameCardsServiceMessage> {
public:
    explicit GameCardService(net::AppService& appService);

    // After every change of the collection. The notification shares the collection's records.
    Event<const UpdateCardCollectionNotify&> CardCollectionUpdated;

    // Null once the service has been destroyed.
    game::CardsManager* CardsManager() { return _isDestroyed ? nullptr : &_manager; }
    // Adds and swaps go through here, from CardsManager::AddCardToDeck and SwapCards.
    DeckEditQueue& Edits() { return _edits; }

    void InitServiceData() override;
    void OnDestroy() override;

    // Loads the decks again and sees to it that one is active. Calls back whatever comes of it, and when the answer is
    // waited for no longer than `timeout`, also after that.
    void UpdateCardDecks(Action callback = {}, float timeout = net::NO_TIMEOUT);
    void UserCardsRequest(std::int64_t userId);
    void FavoriteCardDeckRequest(std::int64_t userId,
                                 net::Callback<const protocol::cards::FavoriteCardDeckResponse*> callback);

    // A repeat of the last waiting one is dropped, unless its caller waits for a refusal or a failure too.
    void SelectActiveCardDeckRequest(int deckNumber, Action onChanged, Action onFailed = {});
    // Null after a refusal too.
    void RandomizeDeckRequest(int deckNumber, CardType cardType, net::Callback<const UserCardsDeck*> callback);
    // Calls back only if the server agrees.
    void ClearDeckRequest(int deckNumber, Action callback = {});
    // DeckUpdated follows, with the new name or the old one.
    void ChangeDeckNameRequest(int deckNumber, std::string deckName);

    void LevelUpCardRequest(std::string cardName, net::Callback<const protocol::cards::LevelUpCardResponse*> callback);
    void CardInfoRequest(std::string cardName, CardType cardType, int cardLevel,
                         net::Callback<protocol::cards::CardInfoResponse> callback);
    void MarkNewCardAsShownRequest(std::string cardName, CardType cardType,
                                   net::Callback<const protocol::cards::MarkNewCardAsShownResponse*> callback = {});

    // These two ask once for each card. Skins that came with the collection are answered without a `result`.
    static std::string CardCacheKey(std::string_view cardName, CardType cardType);
    void LevelTableCardRequest(std::string cardName, CardType cardType,
                               net::Callback<protocol::cards::LevelTableCardResponse> callback);
    void CardSkinRequest(std::string cardName, CardType cardType,
                         net::Callback<protocol::cards::CardSkinsResponse> callback);

    // A repeat of the last waiting one is dropped.
    void SelectCardSkinRequest(std::string cardName, CardType cardType, int skinNumber,
                               net::Callback<protocol::cards::SelectCardSkinResponse> callback = {});
    void SelectSpellCardSkinRequest(std::string cardName, bool isGoldSkin,
                                    net::Callback<protocol::cards::SelectSpellCardSkinResponse> callback = {});

private:
    void CardCollectionRequest(net::Callback<protocol::cards::CardCollectionResponse> callback);
    void CardDecksRequest(net::Callback<const protocol::cards::CardDecksResponse*> callback, float timeout);
    void OnCollectionPushed(const UpdateCardCollectionNotify& notify);
    void HandleHeroCardInfoChanged(const std::string& heroCardName);
    void HandleUnitCardInfoChanged(const std::string& unitCardName);
    void PutSkinDataToCache(std::string_view cardName, CardType cardType, const protocol::List<CardSkinInfo>& skins);
    void CorrectUnitLevels(UserCardsDeck& deck) const;
    void Announce(const std::optional<UpdateCardCollectionNotify>& change);

    template <class Choice>
    void SendChoice(Choice choice, net::Callback<net::ResponseOf<Choice>> onAnswer, Action onFailed = {});

    game::CardsManager _manager{*this};
    DeckEditQueue _edits{*this, [this] { UpdateCardDecks(); }};
    // Of each kind of choice, the newest while it is unanswered.
    std::map<const protocol::MessageType*, std::shared_ptr<const void>> _lastWaitingChoices;
    bool _isDestroyed = false;
};

}  // namespace mg::game
