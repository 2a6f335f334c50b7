// What the card info window opens on: a list of cards to walk through in a circle, the one shown first, and whether
// its pages offer skins. A card is a collection record, a unit of the battle board or a card of a challenge run.
#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/cards/card_records.hpp"
#include "protocol/table/battle.hpp"

namespace mg::game {

// A unit of the battle board as it stood when its page was asked for: its card, its level and skin, and the lasting
// effects on it.
struct BattleUnitCard {
    protocol::card::UnitCard unitCard;
    int level = 0;
    int skinNumber = 0;
    std::vector<protocol::battle::UnitEffect> activeEffects;
};

// A card of a challenge run: the run's own level, skin and bonuses over the collection's card of that name.
struct ChallengeCardData {
    std::string Name;
    protocol::cards::CardType CardType = protocol::cards::CardType::UNIT;
    int Level = 0;
    int SkinNumber = 0;
    int MaxHealth = 0;
    int AttackBuff = 0;
    int MaxHealthBuff = 0;
    bool IsHumanOwned = true;
};

// Empty (monostate) shows no page.
using InfoCard =
    std::variant<std::monostate, HeroCardPtr, UnitCardPtr, SpellCardPtr, BattleUnitCard, ChallengeCardData>;

class InfoWindowParameters {
public:
    InfoWindowParameters() = default;
    InfoWindowParameters(InfoCard data, bool isInteractableContent)
        : _data{std::move(data)}, _isInteractableContent(isInteractableContent) {}
    InfoWindowParameters(std::vector<InfoCard> data, int currentDataIndex, bool isInteractableContent)
        : _data(std::move(data)), _isInteractableContent(isInteractableContent), _currentDataIndex(currentDataIndex) {}

    // One card: a record (by value or shared), a battle unit or a challenge card.
    template <typename T>
        requires(!std::ranges::range<T>)
    static InfoWindowParameters Create(T data, bool isInteractableContent) {
        return {ToCard(std::move(data)), isInteractableContent};
    }

    // A list in its order, with its null elements left out.
    template <std::ranges::input_range R>
    static InfoWindowParameters Create(const R& data, int currentDataIndex, bool isInteractableContent) {
        std::vector<InfoCard> cards;
        for (const auto& item : data) {
            if constexpr (requires { item == nullptr; }) {
                if (item == nullptr) continue;
            }
            cards.push_back(ToCard(item));
        }
        return {std::move(cards), currentDataIndex, isInteractableContent};
    }

    const std::vector<InfoCard>& Data() const { return _data; }
    bool IsInteractableContent() const { return _isInteractableContent; }
    int CurrentDataIndex() const { return _currentDataIndex; }

    // The bonuses of a battle unit in a challenge.
    int AttackBuff = 0;
    int MaxHealthBuff = 0;

private:
    template <typename T>
    static InfoCard ToCard(T data) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, HeroCardInfo> || std::is_same_v<V, UnitCardInfo> ||
                      std::is_same_v<V, SpellCardInfo>) {
            return std::make_shared<V>(std::move(data));
        } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
            return std::monostate{};
        } else {
            if constexpr (requires { data == nullptr; }) {
                if (data == nullptr) return std::monostate{};
            }
            return InfoCard(std::move(data));
        }
    }

    std::vector<InfoCard> _data;
    bool _isInteractableContent = false;
    int _currentDataIndex = 0;
};

}  // namespace mg::game
