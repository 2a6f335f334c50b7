// The verb that plays the open battle to its end as a player would.
#include "drive/battle_player.hpp"
#include "drive/driver.hpp"

namespace mg::drive {
namespace {

const Command kPlayBattle("play-battle [SEED]", "play the open battle to its end with legal moves, by the pointer",
                          [](Driver& driver, Words& words) {
                              if (!OpenBattle()) throw Failure("no battle is open");
                              const auto seed = std::uint32_t(words.Empty() ? 1 : words.Integer());
                              BattlePlayer(driver, seed).Play();
                              driver.Await([] { return !OpenBattle(); }, "the battle window to close");
                          });

}  // namespace
}  // namespace mg::drive
