/*
 * Draws a league rank and moves the plate to a new one, where a smaller number is a higher league
 * and 0 is the top. A change without animation redraws the plate at once in HandleRankChange. An
 * animated one stores the new rank in the time machine's memory and triggers the animator;
 * OnDataChangedByAnimation then picks that rank up and redraws one part for each key. During
 * UpdateRank, _league changes first and _rank last, so the two differ in between.
 */
#include "modes/arena/league/league_plate.hpp"

#include <algorithm>
#include <any>

#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/logging/log_service.hpp"
#include "engine/animation/animator.hpp"
#include "engine/assets/template.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"

namespace mg::modes {
namespace {

const core::LogService kLog("ARENA/LEAGUE");

constexpr const char* kNewUserRank = "NewUserRank";

// Higher leagues hold more stars: leagues 0 to 6 hold 5, 7 to 14 hold 4, 15 to 23 hold 3, and 24
// and 25 hold 2.
constexpr int MaxStarsOf(int leagueNumber) {
    if (leagueNumber <= 6) return 5;
    if (leagueNumber <= 14) return 4;
    if (leagueNumber <= 23) return 3;
    return 2;
}

}  // namespace

MG_COMPONENT(LeagueStarPlate, Component, _starPlates);
MG_COMPONENT(LeaguePlate, Component, _leagueStarPlate, _leagueNumber, _rating, _leagueAvatar, _themeSwitcher,
             _leagueChangeAnimator, OnLeagueIncreasedEvent, OnLeagueLoweredEvent, OnDataChangedByAnimation,
             OnLeagueChangeAnimationComplete, OnLeagueIncreased, OnLeagueLowered, ChangeLeagueNumber,
             IncreaseStarsCount);

const std::array<Rank, LeaguePlate::kLeaguesCount> LeaguePlate::Leagues = [] {
    std::array<Rank, kLeaguesCount> leagues;
    for (int number = 0; number < kLeaguesCount; ++number) {
        leagues[std::size_t(number)] = Rank{.leagueNumber = number, .maxStars = MaxStarsOf(number)};
    }
    return leagues;
}();

LeaguePlate& LeaguePlate::At(SceneObject& place) {
    // Inactive plates count too; otherwise a hidden plate would be missed and a second one built
    // beside it.
    if (auto* plate = place.FindInChildren<LeaguePlate>(Inactive::Include)) return *plate;
    return Template("arena/league/league_plate").Instantiate<LeaguePlate>(&place);
}

void LeagueStarPlate::Init(int activeStars, int maxStars, bool animate) {
    // Rows are told apart by their star count alone, so the first one with exactly maxStars stars
    // is taken.
    const auto row = std::ranges::find_if(
        _starPlates, [&](const Handle<StarPlate>& plate) { return plate && plate->StarsCount() == maxStars; });
    if (row == _starPlates.end()) return;
    (*row)->SetActive(true);
    (*row)->InitStars(activeStars, animate);
}

// When no row has newRankMaxStars stars, all rows stay hidden afterwards.
void LeagueStarPlate::UpdateStars(int newRankStars, int newRankMaxStars, bool animate) {
    for (const Handle<StarPlate>& plate : _starPlates) {
        if (plate) plate->SetActive(false);
    }
    Init(newRankStars, newRankMaxStars, animate);
}

void LeaguePlate::InitRank(const Rank& rank) {
    _rank = rank;
    HandleRankChange(rank, true, false);
}

void LeaguePlate::HandleRankChange(const Rank& rank, bool /*isInit*/, bool animate) {
    _league = rank.leagueNumber;
    if (animate) {
        // The rank travels through the memory because the animation's callback brings only a key,
        // not the data to show.
        if (auto* memory = ui::TimeMachineMemory::Instance(*this)) memory->UserData[kNewUserRank] = rank;
        if (_leagueChangeAnimator) _leagueChangeAnimator->SetTrigger("StartAnimation");
        return;
    }
    // _league has to be set by now, since both the theme and the choice between rating and stars
    // go by IsLegendary.
    UpdateTheme();
    if (IsLegendary()) return UpdateRating(rank.rating);
    // A plate that is shown a rank again must not keep the row of the last one, so both hide the other rows.
    UpdateStars(rank.stars, rank.maxStars, false);
    UpdateLeagueNumber(rank.leagueNumber);
    UpdateLeagueAvatar(rank.leagueNumber);
}

void LeaguePlate::UpdateRank(const Rank& newRank, bool animate) {
    // Has to run before _league is replaced, as IsLegendary reads it.
    if (_leagueChangeAnimator) _leagueChangeAnimator->SetBool("IsLeagueWasLegendary", IsLegendary());
    const int old = std::exchange(_league, newRank.leagueNumber);
    // Going from league 7 to 6 is a rise, so a smaller number means up. Listeners of either event
    // already get the new Number(), but still the old ShownRank().
    if (_league < old) {
        // Up a league: the new league's stars are still to be won.
        if (_leagueStarPlate) _leagueStarPlate->Init(0, newRank.maxStars, false);
        OnLeagueIncreasedEvent.Raise();
    } else if (_league > old) {
        if (_leagueStarPlate) _leagueStarPlate->Init(newRank.stars, newRank.maxStars, false);
        OnLeagueLoweredEvent.Raise();
    }
    if (_leagueChangeAnimator) {
        // These flags describe the change to the animator, so they are set before HandleRankChange
        // fires the StartAnimation trigger.
        _leagueChangeAnimator->SetBool("IsLeagueIncreased", _league < old);
        _leagueChangeAnimator->SetBool("IsLeagueNumberChanged", _league != old);
        _leagueChangeAnimator->SetBool("IsLeagueLegendary", _league < 1);
    }
    HandleRankChange(newRank, false, animate);
    _rank = newRank;
}

void LeaguePlate::OnDataChangedByAnimation(const std::string& key) {
    auto* memory = ui::TimeMachineMemory::Instance(*this);
    if (!memory) return;
    auto stored = memory->UserData.find(kNewUserRank);
    // Without a stored rank, the plate's own _rank is put into the memory and shown.
    if (stored == memory->UserData.end()) stored = memory->UserData.emplace(kNewUserRank, _rank).first;
    // The pointer form of any_cast gives null for a value of another type, where the reference
    // form would throw.
    const auto* rank = std::any_cast<Rank>(&stored->second);
    if (!rank) return;
    if (key == "Theme") {
        UpdateTheme();
    } else if (key == "Rating") {
        UpdateRating(rank->rating);
    } else if (key == "Stars") {
        UpdateStars(rank->stars, rank->maxStars, true);
    } else if (key == "LeagueNumber") {
        UpdateLeagueNumber(rank->leagueNumber);
    } else if (key == "LeagueAvatar") {
        UpdateLeagueAvatar(rank->leagueNumber);
    }
}

void LeaguePlate::OnLeagueChangeAnimationComplete() {
    if (_leagueChangeAnimator) _leagueChangeAnimator->SetTrigger("OnAnimationComplete");
}

void LeaguePlate::UpdateTheme() {
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(IsLegendary() ? "legendary" : "default");
}

void LeaguePlate::UpdateRating(int rating) {
    if (_rating) _rating->SetLiteral(std::to_string(rating));
}

void LeaguePlate::UpdateStars(int stars, int maxStars, bool animate) {
    if (_leagueStarPlate) _leagueStarPlate->UpdateStars(stars, maxStars, animate);
}

void LeaguePlate::UpdateLeagueNumber(int leagueNumber) {
    if (_leagueNumber) _leagueNumber->SetLiteral(std::to_string(leagueNumber));
}

void LeaguePlate::UpdateLeagueAvatar(int leagueNumber) {
    if (!_leagueAvatar || !app::ResourceManager::Exists()) return;
    // A league outside the table leaves the previous emblem in place.
    if (!IsKnownLeague(leagueNumber)) return kLog.LogWarning("League {} has no emblem", leagueNumber);
    _leagueAvatar->sprite = app::ResourceManager::Instance().GetLeagueIcon(leagueNumber);
}

void LeaguePlate::ChangeLeagueNumber(int leagueNumber) {
    if (!IsKnownLeague(leagueNumber)) return kLog.LogWarning("There is no league {}", leagueNumber);
    UpdateRank(Leagues[std::size_t(leagueNumber)], true);
}

// Moves by one league at most, however large incValue is. In league 7, which holds 4, 4 stars plus
// 1 make 5, which gives league 6 with 1 star. In league 6, 0 stars minus 1 give league 7 with all
// 4 stars.
void LeaguePlate::IncreaseStarsCount(int incValue) {
    if (!IsKnownLeague(_league)) return kLog.LogWarning("There is no league {} to count stars in", _league);
    const std::size_t i = std::size_t(_league);
    const int total = _rank.stars + incValue;
    Rank next;
    if (i >= 1 && total > Leagues[i].maxStars) {
        next = Leagues[i - 1];
        next.stars = 1;
    } else if (total < 0 && i + 1 < Leagues.size()) {
        next = Leagues[i + 1];
        next.stars = next.maxStars;
    } else {
        // Taken inside a league and at both ends of the table: league 0 stops at its 5 stars, and
        // league 25 stops at none.
        next = Leagues[i];
        next.stars = total < 0 ? 0 : std::min(total, next.maxStars);
    }
    next.rating = _rank.rating + 12;
    UpdateRank(next, true);
}

}  // namespace mg::modes
