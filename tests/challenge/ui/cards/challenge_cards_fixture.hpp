// A logged-in player, and a run's state of their own cards that a test makes.
#pragma once

#include <gmock/gmock.h>

#include "account/account_test.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::challenge {

// Base of the card view tests. Enter logs the player in while the fixture is built, so that Owned
// finds a filled collection; the remaining helpers make cards and views and read what a view
// shows.
class ChallengeCardViews : public account::AccountTest, public Tracked {
protected:
    ChallengeCardViews() { Enter(); }

    // With the defaults the card is alive and has no maximum health, which is enough for a spell.
    static ChallengeCardDataPtr Card(std::string name, CardType type, int health = 1, int maxHealth = 0) {
        auto card = std::make_shared<ChallengeCardData>(std::move(name), type);
        card->Health = health;
        card->MaxHealth = maxHealth;
        card->Level = 2;
        card->IsHumanOwned = true;
        card->IsUnlocked = true;
        return card;
    }
    // Owned cards of the collection, by type.
    static std::string Owned(CardType type, std::size_t nth = 0) {
        // The names come from what the new player was given, in the collection's order, with nth
        // counted from 0. Asking for more than there are throws, so the test stops with a clear
        // message.
        const auto& manager = game::CardsManager::Current();
        std::vector<std::string> names;
        if (type == CardType::HERO) {
            for (const auto& hero : manager.HeroCards()) if (hero->isUserOwned) names.push_back(game::CardName(*hero));
        } else if (type == CardType::UNIT) {
            for (const auto& unit : manager.UnitCards()) if (unit->isUserOwned) names.push_back(game::CardName(*unit));
        } else {
            for (const auto& spell : manager.SpellCards())
                if (spell->isUserOwned) names.push_back(game::CardName(*spell));
        }
        if (nth >= names.size()) throw std::logic_error("the new player owns too few cards of that type");
        return names[nth];
    }
    template <class T>
    T& Make(std::string_view xml) {
        auto& made = Spawn(std::string(xml)).Get<T>();
        return made;
    }
    static std::string Label(const Component& view, std::string_view path) {
        return Handle(view.Object().FindChild(path))->Get<Text>().PlainText();
    }
    // The text with its colour and sprite tags, which Label leaves out.
    static std::string RichLabel(const Component& view, std::string_view path) {
        return Handle(view.Object().FindChild(path))->Get<Text>().text;
    }
    // A missing child counts as not shown, and so does one under an inactive parent.
    static bool Shows(const Component& view, std::string_view path) {
        const SceneObject* found = view.Object().FindChild(path);
        return found && found->ActiveInHierarchy();
    }

    // Declared before state, which is constructed from it.
    core::UserProperty<std::int64_t> coins{"CHALLENGE_COINS"};
    ChallengeState state{coins};
};

}  // namespace mg::challenge
