// The game at its login, with the arena in the hub and the test answering in place of the arena's server.
#pragma once

#include "account/account_test.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "net/hub/service_manager.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/modes/arena.hpp"
#include "support/listening_tutorial.hpp"

namespace mg::modes {

namespace arena = protocol::arena;
using Code = arena::OperationResult::ResultCode;

inline arena::OperationResult Result(Code code = Code::OK) {
    return {.resultCode = code};
}
inline arena::UserRank RankOf(int league, int stars, int rating = 0) {
    return {.leagueNumber = league, .stars = stars, .rating = rating, .maxStars = 3};
}
inline arena::UserBattlePassAwardInfo Award(bool pickedUp = false) {
    return {.awardType = arena::BattlePassAwardType::GOLD, .awardValue = "100", .isAwardPickedUp = pickedUp};
}
inline arena::UserBattlePassLevelInfo Level(int level, bool freeTaken = false, bool paidTaken = false) {
    return {.level = level, .paidAward = Award(paidTaken), .freeAward = Award(freeTaken)};
}
// A season under way, a pass at level 1 of three levels, and an arena win award half earned.
inline arena::GameArenaInfo Info() {
    return {.seasonInfo = arena::SeasonInfo{.seasonNumber = 4, .seasonFinishTimeout = 0},
            .userBattlePass = arena::UserBattlePassInfo{.level = 1, .maxPoints = 100, .currentPoints = 40},
            .battlePassLevels = {Level(0), Level(1), Level(2)},
            .arenaWinAwardCurrProgress = 2,
            .arenaWinAwardMaxProgress = 5,
            .arenaWinAwardSilver = 30};
}

class ArenaTest : public account::AccountTest {
protected:
    ArenaTest() : _tutorial(ui::ListeningTutorial::Register()) {
        // The server may not know the arena; the test speaks for it either way.
        bool served = false;
        driver.Game().Server().Reach([&](server::Server& server) { served = server.Served().services.contains(31); });
        if (served) Do("server silence 31");
        Do("await-window AcceptAgreement");
        if (!served) Service().OnServiceAvailable();
        Do("tap Accept");
        driver.Await(
            [] {
                auto* hub = net::AppService::FindCurrent();
                if (!hub || !hub->Find<GameArenaService>()) return false;
                auto waiting = hub->Manager().UnInitializedServices();
                std::erase_if(waiting, [](const net::IBaseService* service) { return !service->IsAvailable(); });
                return waiting.size() == 1 && waiting.front() == hub->Find<GameArenaService>();
            },
            "the arena alone to load");
    }

    // The answers that the login waits for.
    void LogIn(arena::GameArenaInfo info = Info(), arena::UserRank rank = RankOf(12, 1)) {
        Answer(arena::UserRankResponse{.result = Result(), .rank = rank});
        Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = std::move(info)});
        AwaitData();
        // The lobby's billboard asks for the season's leader.
        Answer(arena::CurrentSeasonRankTopResponse{.result = Result()});
    }

    static GameArenaService& Service() { return net::Service<GameArenaService>(); }
    template <class Message>
    void Answer(Message message) {
        Receive<GameArenaService>(protocol::Wrap(std::move(message)));
        Step();
    }
    void AwaitTimeOut() {
        ExpectError("Request error (TIMEOUT)");
        Wait(net::DEFAULT_TIMEOUT + 1);
    }
    // Whether the service was waiting for arena information: only then is this answer taken.
    bool TakesArenaInfo(int seasonNumber) {
        arena::GameArenaInfo info = Info();
        info.seasonInfo->seasonNumber = seasonNumber;
        Answer(arena::GameArenaInfoResponse{.result = Result(), .arenaInfo = info});
        return Service().SeasonInfo() && Service().SeasonInfo()->seasonNumber == seasonNumber;
    }

    ui::ListeningTutorial& _tutorial;
};

}  // namespace mg::modes
