// Answers what the folders below account/ and cards/ ask of them.
#pragma once

namespace mg::client {

void BindAccountSeams();

}  // namespace mg::client
