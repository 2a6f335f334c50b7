// The challenge's top: the player among made-up players who have come as far as the ladders go, down to the first
// checkpoint. The first of them are the rivals that every server has, whose profiles can be looked at.
#include <algorithm>

#include "protocol/modes/challenge.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/routes.hpp"
#include "server/player/challenge_run.hpp"
#include "server/services/challenge_service.hpp"
#include "server/services/made_up_players.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::challenge;

constexpr PlayerId kFirstMadeUpId = 3'000'000'000;  // beyond the store's own and the arena's made-up players
constexpr int kLongestPage = 1'000;

struct Progress {
    int difficulty = 0;
    int checkpoint = 0;

    auto operator<=>(const Progress&) const = default;
};

// Every step of every ladder, from the first checkpoint up.
std::vector<Progress> Steps(const ChallengeTerms& terms) {
    std::vector<Progress> steps;
    for (int difficulty = 1; difficulty <= terms.LastDifficulty(); ++difficulty)
        for (int checkpoint = 1; checkpoint <= int(terms.Difficulty(difficulty).checkpoints.size()); ++checkpoint)
            steps.push_back({difficulty, checkpoint});
    return steps;
}

// Falls from row to row, from the last step to the first.
Progress MadeUpProgress(const std::vector<Progress>& steps, int players, int row) {
    const int last = int(steps.size()) - 1;
    return steps[last - int(std::int64_t(last) * row / std::max(1, players - 1))];
}

// Other names than the arena's made-up players of the same number.
constexpr int kOtherFaces = 500;

wire::UserChallengeProgressTopRec MadeUpRow(Call& call, int person, Progress progress, int place) {
    const MadeUpFace face = MadeUpPlayer(call, kFirstMadeUpId, person, kOtherFaces);
    return {.place = place,
            .userId = face.id,
            .userNick = face.nick,
            .difficult = progress.difficulty,
            .checkpoint = progress.checkpoint,
            .userAvatarId = face.avatar,
            .userAvatarFrameId = face.frame};
}

wire::UserChallengeProgressTopResponse Top(Call& call, const wire::UserChallengeProgressTopRequest& request) {
    const ChallengeRecord& record = OpenChallenge(call);
    const ChallengeTerms& terms = call.content.challenge;
    const std::vector<Progress> steps = Steps(terms);
    const int players = terms.madeUpPlayers;
    const bool played = record.bestDifficulty > 0;
    const Progress mine{record.bestDifficulty, record.bestCheckpoint};
    // The player stands above everyone who has come as far.
    int myPlace = 0;
    if (played) {
        myPlace = 1;
        while (myPlace <= players && MadeUpProgress(steps, players, myPlace - 1) > mine) ++myPlace;
    }
    const auto myRow = [&] {
        const Player& player = call.Me();
        return wire::UserChallengeProgressTopRec{.place = myPlace,
                                                 .userId = call.session.player,
                                                 .userNick = player.nick,
                                                 .difficult = mine.difficulty,
                                                 .checkpoint = mine.checkpoint,
                                                 .userAvatarId = player.avatars.worn,
                                                 .userAvatarFrameId = player.frames.worn};
    };

    wire::UserChallengeProgressTopResponse answer;
    const int total = players + (played ? 1 : 0);
    const int first = std::max(1, request.startPlace);
    const int last = std::min(total, first + std::clamp(request.topSize, 0, kLongestPage) - 1);
    for (int place = first; place <= last; ++place) {
        if (place == myPlace) {
            answer.topResc.push_back(myRow());
            continue;
        }
        const int person = played && place > myPlace ? place - 2 : place - 1;
        answer.topResc.push_back(MadeUpRow(call, person, MadeUpProgress(steps, players, person), place));
    }
    if (played) answer.userTopRec = myRow();
    return answer;
}

}  // namespace

void AddChallengeTop(Routes& routes) {
    routes.Add(Top);
}

}  // namespace mg::server
