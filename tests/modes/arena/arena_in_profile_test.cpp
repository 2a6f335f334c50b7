#include "modes/arena/arena_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

class ArenaInProfile : public ArenaTest {};

// A profile asks the arena for the player's league and shows it on the plate; without an answer it closes.
TEST_F(ArenaInProfile, AProfileShowsTheLeagueThatTheArenaSends) {
    LogIn();
    Do("tap Player");
    Answer(arena::UserRankResponse{.result = Result(), .rank = arena::UserRank{.leagueNumber = 17, .stars = 2, .maxStars = 3}});
    Do("await-window UserProfile\nexpect League/Info/Default/Title/Number 17\nexpect League/Info/Default/Title/Caption League");
    if (const char* folder = std::getenv("MG_SHOTS")) Do(fmt::format("shot {}/profile_league.png", folder));
    Do("key back\nawait-window Lobby\ntap Player");
    AwaitTimeOut();
    Do("await-window Lobby");
}

}  // namespace
}  // namespace mg::modes
