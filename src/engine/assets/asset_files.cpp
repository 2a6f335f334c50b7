/*
 * Finds and reads assets by relative name. Contents given to DefineAsset are kept in the current
 * World and win over a file of the same name; other names are looked up below a root folder that
 * is worked out once. Names pass StaysInside before they are joined to that root.
 */
#include "engine/assets/asset_files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

namespace fs = std::filesystem;

const fs::path& AssetRoot() {
    static const fs::path root = [] {
        // The folder of the running program. From /usr/bin, with no assets folder beside the
        // program, the root lies below /usr/share.
        const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
        return fs::exists(programs / "assets") ? programs / "assets" : programs.parent_path() / "share/marrowgate";
    }();
    return root;
}

bool StaysInside(const fs::path& relative) {
    // An absolute path would replace the root when joined to it. Any ".." part is refused, even in
    // "a/../b", but a name such as "a..b" passes.
    return relative.is_relative() && std::find(relative.begin(), relative.end(), "..") == relative.end();
}

struct DefinedAssets {
    std::map<std::string, std::string, std::less<>> contents;
};

const std::string* FindDefined(std::string_view relative) {
    const auto* defined = World::Exists() ? World::Current().FindLocal<DefinedAssets>() : nullptr;
    if (!defined) return nullptr;
    const auto found = defined->contents.find(relative);
    return found != defined->contents.end() ? &found->second : nullptr;
}

}  // namespace

fs::path AssetPath(std::string_view relative) {
    if (!StaysInside(relative)) throw AssetError(fmt::format("{}: not the name of an asset", relative));
    return AssetRoot() / relative;
}

bool AssetExists(std::string_view relative) {
    std::error_code error;
    // Testing the name first keeps AssetPath from throwing, and the error code does the same for
    // the file check, so a bad name is simply false.
    return FindDefined(relative) || (StaysInside(relative) && fs::is_regular_file(AssetPath(relative), error));
}

std::string ReadAsset(std::string_view relative) {
    if (const std::string* defined = FindDefined(relative)) return *defined;
    if (!AssetExists(relative)) throw AssetError(fmt::format("{}: no such asset", relative));
    std::ostringstream content;
    content << std::ifstream(AssetPath(relative), std::ios::binary).rdbuf();
    return std::move(content).str();
}

std::vector<std::string> ListAssets(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(AssetPath(folder), error)) {
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(AssetRoot()));
    }
    if (World::Exists()) {
        for (const auto& [name, content] : World::Current().Local<DefinedAssets>().contents) {
            if (name.starts_with(fmt::format("{}/", folder))) names.push_back(name);
        }
    }
    // Directories come in no fixed order, and unique drops only neighbours. A defined asset that
    // is also a file would otherwise be listed twice.
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void DefineAsset(std::string relative, std::string content) {
    // Needs a current World. Defining a name again replaces its content.
    World::Current().Local<DefinedAssets>().contents[std::move(relative)] = std::move(content);
}

}  // namespace mg::inline engine
