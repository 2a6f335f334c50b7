// What keeps a player from reading the screen: two labels, or a label and a control, on top of one another; a label
// that something else is drawn across; and a label that a glow or a like colour leaves too faint to read.
#pragma once

#include <string>
#include <vector>

namespace mg::drive {

// One line for each such fault on the screen as it stands now. Two screenshots are taken; nothing is stepped.
std::vector<std::string> LegibilityFaults();

}  // namespace mg::drive
