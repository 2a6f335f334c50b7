// Puts the content's rivals into a store that lacks them. They have no way to log in.
#pragma once

#include "server/store/time.hpp"

namespace mg::server {

struct Content;
class Store;

void SeedRivals(Store& store, const Content& content, Time now);

}  // namespace mg::server
