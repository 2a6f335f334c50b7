/*
 * Reads the ready-made players from rivals.json, checking each one's ornaments against the account
 * terms and its nick against the rivals before it. One bad entry ends the load with a DataError.
 */
#include "server/catalogue/rivals.hpp"

#include <algorithm>

#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

// Reads an id and returns it only if the given list has an ornament with it; the caller picks the
// list that fits the field.
int OrnamentId(const DataNode& node, const std::vector<Ornament>& all) {
    const int id = node.Number();
    if (std::ranges::find(all, id, &Ornament::id) == all.end()) node.Fail("there is no such ornament");
    return id;
}

}  // namespace

std::vector<Rival> LoadRivals(const std::filesystem::path& directory, const AccountTerms& terms) {
    std::vector<Rival> rivals;
    // The nodes that Load and the index make are temporary, but Items returns its own vector,
    // whose nodes keep the document alive through the loop.
    for (const DataNode& item : DataNode::Load(directory / "rivals.json")["rivals"].Items()) {
        const DataNode arena = item["arena"];
        // Wins are limited by the same entry's battles: with 40 played, won may be 0 to 40.
        Rival rival{.nick = item["nick"].Text(),
                    .avatar = OrnamentId(item["avatar"], terms.avatars),
                    .frame = OrnamentId(item["frame"], terms.frames),
                    .cardBack = OrnamentId(item["cardBack"], terms.cardBacks),
                    .experience = item["experience"].Number(),
                    .arenaPlayed = arena["played"].Number(),
                    .arenaWon = arena["won"].Number(0, arena["played"].Number())};
        if (rival.nick.empty()) item["nick"].Fail("a rival needs a nick");
        if (std::ranges::find(rivals, rival.nick, &Rival::nick) != rivals.end())
            item["nick"].Fail("that nick is taken");
        rivals.push_back(std::move(rival));
    }
    return rivals;
}

}  // namespace mg::server
