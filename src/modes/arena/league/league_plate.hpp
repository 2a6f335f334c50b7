// The plate that shows a player's arena league: its emblem and number, the stars won inside it (or the rating, in the
// top league), and a look for the top league. It shows a rank at once, or lets its animation play the change to a new
// one, calling back at the moment each part of the plate is to change.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "protocol/modes/arena.hpp"

namespace mg::inline engine {
class Animator;
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::modes {

class StarPlate;

using Rank = protocol::arena::UserRank;

// One row of stars for each number of stars that a league can hold.
class LeagueStarPlate : public Component {
public:
    // Shows the row of maxStars stars with activeStars lit; without such a row, nothing changes.
    void Init(int activeStars, int maxStars, bool animate);
    // Hides every row first.
    void UpdateStars(int newRankStars, int newRankMaxStars, bool animate);

private:
    std::vector<Handle<StarPlate>> _starPlates;
};

class LeaguePlate : public Component {
public:
    static constexpr int kLeaguesCount = 26;
    // The leagues from the top (0) down, with the stars that each holds.
    static const std::array<Rank, kLeaguesCount> Leagues;
    static bool IsKnownLeague(int leagueNumber) { return leagueNumber >= 0 && leagueNumber < kLeaguesCount; }
    // The plate below a window's place for it, built there the first time.
    static LeaguePlate& At(SceneObject& place);

    Event<> OnLeagueIncreasedEvent;
    Event<> OnLeagueLoweredEvent;

    void InitRank(const Rank& rank);
    void UpdateRank(const Rank& newRank, bool animate);
    void HandleRankChange(const Rank& rank, bool isInit, bool animate);

    // For the league-change animation.
    void OnDataChangedByAnimation(const std::string& key);
    void OnLeagueChangeAnimationComplete();
    void OnLeagueIncreased() { OnLeagueIncreasedEvent.Raise(); }
    void OnLeagueLowered() { OnLeagueLoweredEvent.Raise(); }

    void UpdateTheme();
    void UpdateRating(int rating);
    void UpdateStars(int stars, int maxStars, bool animate);
    void UpdateLeagueNumber(int leagueNumber);
    void UpdateLeagueAvatar(int leagueNumber);

    // Play the change to a rank made from the table; a league the table lacks is refused with a log line.
    void ChangeLeagueNumber(int leagueNumber);
    void IncreaseStarsCount(int incValue);

    int Number() const { return _league; }
    bool IsLegendary() const { return _league < 1; }
    const Rank& ShownRank() const { return _rank; }

private:
    Handle<LeagueStarPlate> _leagueStarPlate;
    Handle<Text> _leagueNumber;
    Handle<Text> _rating;
    Handle<Image> _leagueAvatar;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<Animator> _leagueChangeAnimator;

    int _league = 0;
    Rank _rank;
};

}  // namespace mg::modes
