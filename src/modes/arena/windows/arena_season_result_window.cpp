/*
 * Presents the end of an arena season as a timeline steered by values in a shared memory.
 * InitCoroutine stores the parameters, FillWindow sets the texts, the plate and the flags, and
 * only then does the timeline start. From there clicks and the closing of the awards window each
 * put an event into the memory and resume the timeline. The frame for the new season reads the
 * live profile instead of the stored season data.
 */
#include "modes/arena/windows/arena_season_result_window.hpp"

#include <stdexcept>
#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"

#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/account_reward_view.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/arena/league/league_plate.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/timeline/time_machine/time_machine_track.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using protocol::arena::UserRank;

// The memory takes its flags as text, so each yes or no is written as "1" or "0".
const char* Flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

MG_COMPONENT(ArenaSeasonResultWindow, ui::Window, _arenaSeasonOverTitle, _arenaSeasonOverLegendaryTitle, _league,
             _rewardGold, _rewardSilver, _timelineMem, _timeline, OnClick, ShowBattlePassAwardsWindow,
             InitNewSeasonFrame);

// Gives 0 when the player has no top award record; IsTopPlayer relies on that by testing for a
// place above 0.
int ArenaSeasonResultWindow::PlayerTopPlace() const {
    return _gameArenaInfo.userSeasonTopAward ? _gameArenaInfo.userSeasonTopAward->seasonTopPlace : 0;
}

// The argument is ignored: a call with false activates the window too.
void ArenaSeasonResultWindow::SetActive(bool) {
    Window::SetActive(true);
}

Routine ArenaSeasonResultWindow::InitCoroutine(WindowParameters parameters) {
    // Without season info the whole parameter set is replaced, so awards passed on their own are
    // dropped as well.
    if (!parameters.gameArenaInfo) parameters = SampleParameters();
    _gameArenaInfo = std::move(*parameters.gameArenaInfo);
    _battlePassAwards = std::move(parameters.battlePassAwards);
    FillWindow();
    // The memory is written: the timeline may read it now.
    if (_timeline) _timeline->Play();
    co_await NextFrame();
}

// What the developers' entry shows: a season of made-up figures.
ArenaSeasonResultWindow::WindowParameters ArenaSeasonResultWindow::SampleParameters() {
    Random& random = Random::Current();
    protocol::arena::GameArenaInfo info;
    // The range starts at 1, so the sample takes the ordinary title; the legendary one needs
    // league 0.
    info.seasonInfo.Ensure().prevSeasonMaxLeague = random.Range(1, 25);
    info.userSeasonTopAward = protocol::arena::UserSeasonTopAwardInfo{
        .seasonTopGoldAward = 5, .seasonTopSilverAward = 2500, .seasonTopPlace = random.Range(1, 100)};
    // One entry has an avatar and the other a card, so both kinds of award turn up, and the list
    // is not empty, which sets the battle-pass flag.
    std::vector<protocol::arena::UserBattlePassAward> awards(2);
    awards[0].avatarId = 2;
    awards[0].gold = 20;
    awards[0].silver = 2000;
    awards[1].newCardName = "Gunner";
    awards[1].newCardExp = 50;
    awards[1].gold = 30;
    awards[1].silver = 3000;
    return {std::move(info), std::move(awards)};
}

void ArenaSeasonResultWindow::FillWindow() {
    const protocol::arena::SeasonInfo& season = _gameArenaInfo.seasonInfo.OrDefault();
    // League number 0 stands for the legendary league, and ordinary leagues count from 1.
    _isLegendaryLeague = season.prevSeasonMaxLeague == 0;
    if (_league)
        LeaguePlate::At(*_league).InitRank(UserRank{.leagueNumber = season.prevSeasonMaxLeague,
                                                    .stars = 0,
                                                    .rating = season.prevSeasonMaxRating,
                                                    .maxStars = 0});
    // The other widgets may be absent and are skipped, but without the memory the timeline could
    // not choose its frames, so this one is required.
    if (!_timelineMem) throw std::logic_error("The season result has no memory for its timeline");
    auto& memory = _timelineMem->Memory();
    memory.Set(MK_LEAGUE_TYPE, Flag(_isLegendaryLeague));

    // The place goes into the title only for a top player; with place 0 the variant without a
    // number is used.
    const int place = PlayerTopPlace();
    if (_isLegendaryLeague) {
        if (_arenaSeasonOverLegendaryTitle)
            _arenaSeasonOverLegendaryTitle->SetLiteral(
                IsTopPlayer() ? app::L10n("arena_season_window_season_over_legendary_league_title", place)
                              : app::L10n("arena_season_window_season_over_legendary_league_not_top_player_title"));
    } else if (_arenaSeasonOverTitle) {
        _arenaSeasonOverTitle->SetLiteral(IsTopPlayer()
                                              ? app::L10n("arena_season_window_season_over_title", place)
                                              : app::L10n("arena_season_window_season_over_not_top_player_title"));
    }

    const auto* topAward = _gameArenaInfo.userSeasonTopAward.get();
    // One paid currency is enough: 0 gold and 2500 silver count as an award, while a record with 0
    // of both does not, even if it names a place.
    const bool hasTopAward = topAward && (topAward->seasonTopGoldAward > 0 || topAward->seasonTopSilverAward > 0);
    if (hasTopAward) {
        if (_rewardGold) _rewardGold->SetCount(topAward->seasonTopGoldAward);
        if (_rewardSilver) _rewardSilver->SetCount(topAward->seasonTopSilverAward);
    }
    memory.Set(MK_HAS_SEASON_TOP_AWARD, Flag(hasTopAward));
    // An absent list and an empty one both write "0".
    memory.Set(MK_HAS_BATTLE_PASS_AWARDS, Flag(_battlePassAwards && !_battlePassAwards->empty()));
}

void ArenaSeasonResultWindow::OnUpdate() {
    // The space bar does the same as a click.
    if (Input::Current().KeyPressed(KeyCode::Space)) OnClick();
}

// A paused timeline looks at its memory only once it moves again.
void ArenaSeasonResultWindow::OnClick() {
    if (!_timelineMem) return;
    _timelineMem->TriggerTimeEvent(MK_ON_CLICK);
    ui::TimeMachineMixer::ResumeAll(_timelineMem->Object());
}

void ArenaSeasonResultWindow::InitNewSeasonFrame() {
    // The ordinary title is used here even after a legendary season, and the league number is the
    // profile's current one, not the ended season's.
    if (_arenaSeasonOverTitle)
        _arenaSeasonOverTitle->SetLiteral(app::L10n("arena_season_window_new_season_started_title",
                                                    account::UserProfile::Instance().UserRank.LeagueNumber.Value()));
    if (_league) LeaguePlate::At(*_league).InitRank(account::UserProfile::Instance().UserRank.AsUserRank());
}

void ArenaSeasonResultWindow::ShowBattlePassAwardsWindow() {
    // This tests whether a list was passed at all, not whether it has entries.
    if (!_battlePassAwards) return;
    _windowsManager->OpenWindow(
        ui::WindowType::Safe,
        game::SafeWindowParameters{.Title = app::L10n("arena_season_window_battle_pass_rewards_title"),
                                    .Rewards = game::RewardsCreators::CreateRewardsList(*_battlePassAwards),
                                    .Type = game::SafeWindowParameters::RewardType::Simple,
                                    .OnComplete = Bound(this, &ArenaSeasonResultWindow::OnBattlePassAwardsClosed)});
}

// The season goes on over the lobby once the awards have been taken.
void ArenaSeasonResultWindow::OnBattlePassAwardsClosed() {
    // The window comes to the front even without a memory; the event and the resume need one. The
    // event is written before the resume so that the timeline finds it when it moves on.
    _windowsManager->SetAsTopWindow(*this);
    if (!_timelineMem) return;
    _timelineMem->TriggerEvent(MK_BATTLE_PASS_AWARDS_CLOSED);
    ui::TimeMachineMixer::ResumeAll(_timelineMem->Object());
}

}  // namespace mg::modes
