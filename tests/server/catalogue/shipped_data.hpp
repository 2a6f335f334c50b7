// The cards and the adventure that the game ships with, loaded once for all tests.
#pragma once

#include <filesystem>

#include "server/catalogue/adventure_map.hpp"
#include "server/catalogue/catalogue.hpp"
#include "source_directory.hpp"

namespace mg::server {

inline std::filesystem::path ShippedDirectory() {
    return test::SourceDirectory() / "assets/server";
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
