// Turns assets/ into what the game loads: atlases, sounds, joined texts, fonts and copies of the data.

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <fmt/format.h>
#include <sodium.h>

#include "bake/art.hpp"
#include "bake/cache.hpp"
#include "bake/drawing.hpp"
#include "bake/texts.hpp"

namespace mg::bake {
namespace {

constexpr const char* kUsage = R"(usage: marrowgate-bake SOURCE OUTPUT [NAME=FILE]...
       marrowgate-bake --preview DRAWING.svg OUTPUT.png [SKIN]

Bakes the folder SOURCE into OUTPUT, where each FILE is also copied as NAME. Results are kept in OUTPUT.cache, or in the
folder that MG_BAKE_CACHE names, so that only what changed is made again.
--preview renders one drawing whole, with the palette.
)";

// One piece of work, done again only when an input or the program that does it has changed.
struct Job {
    // Their paths relative to the source and their contents go into the cache key, so whatever the
    // work reads belongs here.
    std::vector<fs::path> inputs;
    // Part of the key as well, so that a rebuilt program does not get results made by its
    // predecessor.
    std::string programHash;
    std::function<void(const fs::path& output)> make;
};

// On Linux this link leads to the running executable, wherever it was started from. It serves to
// hash the baker and to find what lies beside it.
fs::path ThisProgram() {
    return fs::read_symlink("/proc/self/exe");
}

// Lists the work without doing it. The drawing jobs hold the palette and the cache by reference,
// so both must outlive the returned jobs.
std::vector<Job> PlanJobs(const fs::path& source, const Palette& palette, const Cache& cache) {
    std::vector<Job> jobs;
    if (const std::vector recipes = FilesBelow(source / "sounds"); !recipes.empty()) {
        // The synthesizer is looked for beside the baker, and read only if there are files in the
        // sounds folder.
        const fs::path synth = ThisProgram().replace_filename("marrowgate-synth");
        const fs::path instruments = source / "sounds/_instruments.xml";
        const std::string synthHash = Hash({ReadFile(synth)});
        for (const fs::path& recipe : recipes) {
            // The instruments lie among the recipes but make no sound of their own. They are an
            // input of each recipe, so changing them makes all the sounds again.
            if (recipe.extension() != ".xml" || recipe == instruments) continue;
            jobs.push_back({{recipe, instruments}, synthHash, [=](const fs::path& output) {
                                Run({synth, instruments, recipe, output / "sounds"});
                            }});
        }
    }

    const std::string bakerHash = Hash({ReadFile(ThisProgram())});
    for (const ArtGroup& group : FindArtGroups(source / "art")) {
        std::vector inputs = group.files;
        // What SittersOf names for a file counts as an input too, so a change there also remakes
        // the group. The loop runs over group.files, as inputs grows meanwhile.
        for (const fs::path& file : group.files) std::ranges::copy(SittersOf(file), std::back_inserter(inputs));
        inputs.insert(inputs.end(), palette.Files().begin(), palette.Files().end());
        jobs.push_back(
            {inputs, bakerHash, [&, group](const fs::path& output) { BakeArt(group, palette, cache, output); }});
    }
    // The server's pictures, such as the banners of its adverts, are drawings too, served whole as PNG.
    for (const fs::path& drawing : FilesBelow(source / "server/images")) {
        if (drawing.extension() != ".svg") continue;
        std::vector inputs{drawing};
        inputs.insert(inputs.end(), palette.Files().begin(), palette.Files().end());
        // The picture keeps its place under server/images and changes only its extension:
        // banner.svg becomes server/images/banner.png.
        const fs::path name = fs::path("server/images") / drawing.filename().replace_extension(".png");
        jobs.push_back({inputs, bakerHash, [&, drawing, name](const fs::path& output) {
                            fs::create_directories(output / name.parent_path());
                            Drawing(drawing, palette).Render(cache).Save(output / name);
                        }});
    }
    const fs::path texts = source / "Localization";
    jobs.push_back({FilesBelow(texts), bakerHash, [=](const fs::path& output) { BakeTexts(texts, output); }});
    return jobs;
}

// The key covers the program, then the name and content of each input in turn. Names are relative
// to the source, so the same tree in another folder yields the same key and can share a cache.
fs::path Perform(const Job& job, const fs::path& source, const Cache& cache) {
    std::vector<std::string> contents = {job.programHash};
    for (const fs::path& input : job.inputs) {
        contents.push_back(input.lexically_relative(source));
        contents.push_back(ReadFile(input));
    }
    return cache.Get(Hash(contents), job.make);
}

void Add(Manifest& manifest, const fs::path& name, const fs::path& file) {
    // emplace leaves an existing entry alone and says so. Two sources for one name are thus an
    // error, rather than one quietly hiding the other.
    if (!manifest.emplace(name, file).second) throw std::runtime_error(fmt::format("{} is made twice", name.string()));
}

void Bake(const fs::path& source, const fs::path& output, const std::vector<std::string>& extraFiles) {
    if (!fs::is_directory(source)) throw std::runtime_error(fmt::format("{} is not a folder", source.string()));
    const char* sharedCache = std::getenv("MG_BAKE_CACHE");
    // An empty variable counts as unset, and the cache then lies next to the output.
    const Cache cache(sharedCache && *sharedCache ? fs::path(sharedCache) : fs::path(output.string() + ".cache"));

    const fs::path scratch = output.string() + ".probe";
    // If the check below throws, its folder stays behind, so a leftover from an earlier run is
    // cleared first.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    CheckPortraitsCanBeDrawn(scratch);
    fs::remove_all(scratch);

    const Palette palette(source / "art");
    const std::vector jobs = PlanJobs(source, palette, cache);
    // Sized beforehand so that each job writes only its own slot. The threads need no lock, and
    // the results keep the order of the jobs.
    std::vector<fs::path> results(jobs.size());
    ParallelFor(jobs.size(), [&](size_t index) { results[index] = Perform(jobs[index], source, cache); });

    Manifest manifest;
    for (const fs::path& result : results) {
        for (const fs::path& file : FilesBelow(result)) Add(manifest, file.lexically_relative(result), file);
    }
    for (const fs::path& file : FilesBelow(source)) {
        const fs::path name = file.lexically_relative(source), folder = *name.begin();
        // The sources of the jobs above are not copied themselves. A new kind of job needs its
        // folder or extension here, or its sources end up in the output too.
        const bool isBaked = folder == "art" || folder == "sounds" || folder == "Localization" ||
                             (name.parent_path() == "server/images" && name.extension() == ".svg");
        if (!isBaked && name.extension() != ".md") Add(manifest, name, file);
    }
    for (const std::string& extra : extraFiles) {
        // Split at the first equals sign, so the file's path may contain more of them: a=b=c
        // copies b=c as a.
        const size_t equals = extra.find('=');
        Add(manifest, extra.substr(0, equals), extra.substr(equals + 1));
    }
    // The manifest points at files inside the cached results, so the cache is pruned only after
    // they have been copied.
    Mirror(manifest, output);
    cache.Prune();
}

void Preview(const fs::path& drawing, const fs::path& png, int skin) {
    fs::path artFolder = fs::absolute(drawing).parent_path();
    // Climbs to the nearest folder named art, which holds the palette: from /w/art/units to
    // /w/art. At the root no relative path is left, which ends the search with an error.
    for (; artFolder.filename() != "art"; artFolder = artFolder.parent_path()) {
        if (!artFolder.has_relative_path()) throw std::runtime_error(drawing.string() + " is not in an art folder");
    }
    const Cache cache(ThisProgram().replace_filename("preview.cache"));
    // A bare file name has an empty parent path. Made absolute, it gives Save a real folder to
    // create.
    Drawing(drawing, Palette(artFolder), skin).Render(cache).Save(fs::absolute(png));
    cache.Prune();
}

int Main(const std::vector<std::string>& arguments) {
    // A positive result means that the library was already started, so only a negative one is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    if (arguments.size() >= 3 && arguments[0] == "--preview") {
        // The skin is 0 when left out, and also when the word is not a number, as atoi then
        // returns 0.
        Preview(arguments[1], arguments[2], arguments.size() > 3 ? std::atoi(arguments[3].c_str()) : 0);
    } else if (arguments.size() >= 2 && !arguments[0].starts_with('-')) {
        Bake(arguments[0], arguments[1], {arguments.begin() + 2, arguments.end()});
    } else {
        fmt::print(stderr, "{}", kUsage);
        // Wrong usage exits with 2, and work that failed exits with 1 from main.
        return 2;
    }
    return 0;
}

}  // namespace
}  // namespace mg::bake

int main(int argc, char** argv) {
    try {
        return mg::bake::Main({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
