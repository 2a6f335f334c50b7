// Lets the battle open the card info window: for a card of the hand, and for a unit of the board.
#pragma once

namespace mg::client {

void BindCardsSeams();

}  // namespace mg::client
