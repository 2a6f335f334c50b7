// The made-up players of the tops: the rivals that every server has first, whose profiles can be looked at, then
// players whose names are put together from the arena's halves.
#pragma once

#include <string>

#include "server/store/records.hpp"

namespace mg::server {

class Call;

struct MadeUpFace {
    PlayerId id = 0;
    std::string nick;
    int avatar = 0;
    int frame = 0;
};

// The face of made-up player `person` of a top whose made-up players are numbered from `firstId`. Another `shift`
// gives the same numbers other names, as long as there are pairs of names for all of them.
MadeUpFace MadeUpPlayer(Call& call, PlayerId firstId, int person, int shift = 0);

}  // namespace mg::server
