/*
 * Reads trials.json into the terms of the trials, with the opponents' teams read through the
 * catalogue. Safes and place awards are checked while they are read: each takes its lower bound
 * from the entry before it, so their order in the file matters.
 */
#include "server/catalogue/trial_terms.hpp"

#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

// Minutes convert to milliseconds implicitly because nothing is lost: 2 becomes 120000.
std::chrono::milliseconds Minutes(const DataNode& node) {
    return std::chrono::minutes(node.Number(1));
}

}  // namespace

TrialTerms TrialTerms::Load(const std::filesystem::path& directory, const Catalogue& catalogue) {
    const DataNode root = DataNode::Load(directory / "trials.json");
    const DataNode phases = root["minutes"];
    TrialTerms terms{.running = Minutes(phases["running"]),
                     .closed = Minutes(phases["closed"]),
                     .finished = Minutes(phases["finished"]),
                     .rule = root["rule"].Text(),
                     .lives = root["lives"].Number(1, 100),
                     .winPoints = root["winPoints"].Number(1),
                     .drawPoints = root["drawPoints"].Number(),
                     .search = std::chrono::seconds(root["searchSeconds"].Number(1, 10)),
                     .offered = root["offered"].Number(1, 5)};
    if (terms.rule.empty()) root["rule"].Fail("a trial needs its rules");
    for (const DataNode& node : root["safes"].Items()) {
        // Keeps the points strictly rising: after a safe at 10 points the next must ask for at
        // least 11.
        const int least = terms.safes.empty() ? 1 : terms.safes.back().points + 1;
        terms.safes.push_back({.points = node["points"].Number(least),
                               .gold = node.NumberOr("gold"),
                               .silver = node.NumberOr("silver"),
                               .picks = node["picks"].Number(1, 10),
                               .experience = node["experience"].Number(1)});
    }
    if (terms.safes.empty()) root["safes"].Fail("there must be a safe");
    for (const DataNode& node : root["opponents"].Items()) {
        terms.opponents.push_back(
            {node["name"].Text(), node["location"].Text(), catalogue.ReadTeam(node["team"])});
    }
    if (terms.opponents.empty()) root["opponents"].Fail("there must be an opponent");
    // Unlike safes and opponents, this list may be empty.
    for (const DataNode& node : root["placeAwards"].Items()) {
        const int first = terms.placeAwards.empty() ? 1 : terms.placeAwards.back().lastPlace + 1;
        // Both bounds are the same, so the ranges must join without a gap or an overlap: after
        // places 1 to 3 the next has to start at 4. A range of one place repeats its number as
        // lastPlace.
        const int firstPlace = node["firstPlace"].Number(first, first);
        terms.placeAwards.push_back({firstPlace, node["lastPlace"].Number(firstPlace), node.NumberOr("gold"),
                                     node.NumberOr("silver")});
    }
    return terms;
}

}  // namespace mg::server
