// The other players that every server has from its start, so that there is somebody else to look at.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mg::server {

struct AccountTerms;

struct Rival {
    std::string nick;
    int avatar = 0;
    int frame = 0;
    int cardBack = 0;
    int experience = 0;
    int arenaPlayed = 0;
    int arenaWon = 0;
};

// Reads rivals.json, whose ornaments must be among the terms'. Throws DataError.
std::vector<Rival> LoadRivals(const std::filesystem::path& directory, const AccountTerms& terms);

}  // namespace mg::server
