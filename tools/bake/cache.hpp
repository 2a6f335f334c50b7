#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bake/files.hpp"

namespace mg::bake {

// A short text that stands for the given ones.
std::string Hash(const std::vector<std::string>& contents);

// Results kept under the hash of what they were made from. Threads and processes may share one.
class Cache {
public:
    explicit Cache(fs::path folder);

    // The folder with the result for the key. If there is none yet, `make` is given an empty folder to fill.
    fs::path Get(const std::string& key, const std::function<void(const fs::path&)>& make) const;

    // Deletes the results that nobody has asked for in a month.
    void Prune() const;

private:
    fs::path _folder;
};

}  // namespace mg::bake
