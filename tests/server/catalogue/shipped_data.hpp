// The cards and the adventure that the game ships with, loaded once for all tests.
#pragma once

#include <filesystem>

#include "server/catalogue/adventure_map.hpp"
#include "server/catalogue/catalogue.hpp"

namespace mg::server {

inline std::filesystem::path ShippedDirectory() {
    return MG_SOURCE_DIR "/assets/server";
}

inline const Catalogue& ShippedCatalogue() {
    static const Catalogue catalogue(ShippedDirectory());
    return catalogue;
}

inline const AdventureMap& ShippedAdventure() {
    static const AdventureMap map = AdventureMap::Load(ShippedDirectory(), ShippedCatalogue());
    return map;
}

}  // namespace mg::server
