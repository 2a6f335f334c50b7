// The collection: its cards, their levels and skins, and a push for every card that changes.
#include <algorithm>

#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/card_records.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::cards;

// A message with a field for each kind of card, of which one is set.
template <class Message>
Message WithRecord(Call& call, const CardEntry& entry, const Holding& holding) {
    // The entry is known only as a CardEntry, while RecordOf needs the hero, unit or spell itself.
    // So each kind is looked up by name, and the lookup that finds something decides which field
    // is set.
    const Catalogue& catalogue = call.content.catalogue;
    const Wording words = call.Words();
    Message message;
    if (const auto* hero = catalogue.FindHero(entry.name)) message.heroCardInfo = RecordOf(*hero, holding, words);
    if (const auto* unit = catalogue.FindUnit(entry.name))
        message.unitCardInfo = RecordOf(*unit, holding, catalogue, words);
    if (const auto* spell = catalogue.FindSpell(entry.name)) message.spellCardInfo = RecordOf(*spell, holding, words);
    return message;
}

// Walks the catalogue, not the player's cards, so cards that the player lacks are sent too, marked
// as not owned. The words come from the call, even when the collection is somebody else's.
template <class Answer>
Answer CollectionOf(Call& call, const Player& player) {
    const Catalogue& catalogue = call.content.catalogue;
    const Wording words = call.Words();
    Answer answer;
    for (const auto& hero : catalogue.Heroes()) answer.heroCards.push_back(RecordOf(hero, {player, hero}, words));
    for (const auto& unit : catalogue.Units())
        answer.unitCards.push_back(RecordOf(unit, {player, unit}, catalogue, words));
    for (const auto& spell : catalogue.Spells()) answer.spellCards.push_back(RecordOf(spell, {player, spell}, words));
    return answer;
}

CardCollectionResponse Collection(Call& call, const CardCollectionRequest&) {
    return CollectionOf<CardCollectionResponse>(call, call.Me());
}

UserCardsResponse SomebodysCards(Call& call, const UserCardsRequest& request) {
    // A copy of the other player, taken for reading only.
    const Player somebody = call.Somebody(request.userId);
    return CollectionOf<UserCardsResponse>(call, somebody);
}

CardInfoResponse CardInfo(Call& call, const CardInfoRequest& request) {
    const CardEntry& entry = RequireCard(call.content.catalogue, request.cardName, request.cardType);
    Holding holding(call.Me(), entry);
    // The client may ask how the card looks at another level. Zero or less keeps the level held,
    // and anything above kMaxCardLevel is cut down to it. Only the holding changes, not the
    // player's card.
    if (request.cardLevel > 0) holding.card.level = std::min(request.cardLevel, kMaxCardLevel);
    return WithRecord<CardInfoResponse>(call, entry, holding);
}

// One row for each level from 1 to kMaxCardLevel, in the table that belongs to the card's kind.
// The numbers come from the catalogue alone, so the card need not be owned.
LevelTableCardResponse LevelTable(Call& call, const LevelTableCardRequest& request) {
    const Catalogue& catalogue = call.content.catalogue;
    const std::string& name = RequireCard(catalogue, request.cardName, request.cardType).name;
    LevelTableCardResponse answer;
    for (int level = 1; level <= kMaxCardLevel; ++level) {
        if (const HeroEntry* hero = catalogue.FindHero(name)) {
            answer.heroLevelTable.push_back(HeroLevelTableRecord{level, hero->value.At(level), hero->value2.At(level)});
        } else if (const UnitEntry* unit = catalogue.FindUnit(name)) {
            answer.unitLevelTable.push_back(UnitLevelTableRecord{level, catalogue.CostOfLevel(level).points,
                                                                 unit->attack.At(level), unit->health.At(level),
                                                                 unit->value.At(level)});
        } else {
            SpellLevelTableRecord record{.level = level};
            // RequireCard has found the name, and it is neither a hero nor a unit, so it is taken
            // to be a spell and the result of FindSpell is used without a check. A further kind of
            // card would need a branch of its own above.
            for (const SpellEffectEntry& effect : catalogue.FindSpell(name)->effects) {
                record.primaryEffect.push_back(effect.primary.At(level));
                record.secondaryEffect.push_back(effect.secondary.At(level));
            }
            answer.spellLevelTable.push_back(std::move(record));
        }
    }
    return answer;
}

// The client plays the level-up from the answer, and takes the card and the balance into its collection from the pushes.
void LevelUp(Call& call, const LevelUpCardRequest& request) {
    const Catalogue& catalogue = call.content.catalogue;
    Player& player = call.Me();
    // The type is fixed, so the name of a hero or a spell is refused as not found.
    OwnedCard& card = RequireOwned(player, RequireCard(catalogue, request.cardName, CardType::UNIT));
    // Must come before the cost is read, which is looked up for the level above this one.
    if (card.level >= kMaxCardLevel) throw Refusal(ResultCode::LEVELUP_FAILED, "There is no higher level.");
    const UnitLevel& cost = catalogue.CostOfLevel(card.level + 1);
    // Points are a threshold and are not used up: a unit that needs 50 and has 60 still has 60
    // afterwards. Only silver is paid.
    if (card.points < cost.points) throw Refusal(ResultCode::LEVELUP_FAILED, "The unit needs more experience.");
    // The last of the checks, because it is the one that takes something. A refusal further up
    // leaves the silver alone.
    if (!Spend(player.purse.silver, cost.silver))
        throw Refusal(ResultCode::LEVELUP_FAILED, "There is not enough silver.");
    ++card.level;

    const UnitEntry& unit = *catalogue.FindUnit(request.cardName);
    // The holding is built here, after the level went up, so the answer shows the new level and
    // the cost of the one after it.
    call.Answer(LevelUpCardResponse{.unitCard = RecordOf(unit, {player, unit}, catalogue, call.Words())});
}

MarkNewCardAsShownResponse MarkAsShown(Call& call, const MarkNewCardAsShownRequest& request) {
    // RequireOwned returns the stored card, so the mark is cleared in the collection itself.
    RequireOwned(call.Me(), RequireCard(call.content.catalogue, request.cardName, request.cardType)).isNew = false;
    return {};
}

CardSkinsResponse Skins(Call& call, const CardSkinsRequest& request) {
    const CardEntry& entry = RequireCard(call.content.catalogue, request.cardName, request.cardType);
    // Ownership is not required: for a card that the player lacks, the holding is a default one
    // and the skins are still listed.
    return {.skins = SkinsOf(entry, {call.Me(), entry}, call.Words())};
}

// Shared by both skin requests. The skin must be unlocked on the player's own card, and a refusal
// leaves the worn one in place.
void WearSkin(Call& call, std::string_view name, CardType type, int skin) {
    OwnedCard& card = RequireOwned(call.Me(), RequireCard(call.content.catalogue, name, type));
    if (!card.HasSkin(skin)) throw Refusal(ResultCode::SKIN_NOT_UNBLOCKED, "That skin is locked.");
    card.skin = skin;
}

SelectCardSkinResponse SelectSkin(Call& call, const SelectCardSkinRequest& request) {
    WearSkin(call, request.cardName, request.cardType, request.skinNumber);
    return {};
}

SelectSpellCardSkinResponse SelectSpellSkin(Call& call, const SelectSpellCardSkinRequest& request) {
    // The request knows only gold or not, which becomes skin 1 or 0, the numbers that the spell's
    // record is read by.
    WearSkin(call, request.cardName, CardType::SPELL, request.isGoldSkin ? 1 : 0);
    return {};
}

// What a push would tell the client. The skin worn and the new-card mark it records itself once they are answered.
bool TellsTheSame(OwnedCard was, OwnedCard is) {
    // Both cards are copies, so making these two fields equal touches no collection and leaves the
    // comparison to the other fields.
    was.skin = is.skin;
    was.isNew = is.isNew;
    return was == is;
}

// Compares the player as he was, in before, with the player as he is now. A card that was not
// there before is pushed, and so is a unit that went from level 3 to 4; one that merely changed
// its skin is not.
void Announce(Call& call, const Player& before) {
    const Catalogue& catalogue = call.content.catalogue;
    for (const auto& [name, card] : call.Me().cards) {
        const auto old = before.cards.find(name);
        if (old != before.cards.end() && TellsTheSame(old->second, card)) continue;
        // A card that the catalogue does not have cannot be described, so it is passed over.
        if (const CardEntry* entry = catalogue.Find(name))
            call.Send(WithRecord<UpdateCardCollectionNotify>(call, *entry, {call.Me(), *entry}));
    }
}

}  // namespace

void AddCardsService(Routes& routes) {
    routes.Serve<GameCardsServiceMessage>("cards");
    routes.Add(Collection);
    routes.Add(SomebodysCards);
    routes.Add(CardInfo);
    routes.Add(LevelTable);
    // LevelUp returns nothing and sends its answer through call.Answer, so the answer's type has
    // to be named here.
    routes.Add<LevelUpCardResponse>(LevelUp);
    routes.Add(MarkAsShown);
    routes.Add(Skins);
    routes.Add(SelectSkin);
    routes.Add(SelectSpellSkin);
    // Registered once for the whole service, so the handlers above change the player and send no
    // card pushes themselves.
    routes.announcers.push_back(Announce);
    AddDeckRequests(routes);
}

}  // namespace mg::server
