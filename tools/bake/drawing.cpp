/*
 * Loads an SVG file, makes it self-contained for one skin and turns it into images with
 * rsvg-convert. The constructor does all the changes: it measures the canvas, hides other skins,
 * then pastes in the palette's definitions and the portraits. Rendering afterwards only reads that
 * document. Cutouts are gathered into sheets, rendered together and cropped apart again. All
 * rendering ends in Rasterise, which caches by the finished text and the pixel size, while errors
 * are reported by line of the original file.
 */
#include "bake/drawing.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <sstream>

#include <fmt/format.h>
#include <glm/common.hpp>

namespace mg::bake {
namespace {

// Text of nothing but whitespace is kept, because a space between two pieces of text can be
// visible in the picture.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;
constexpr int kLargestSide = 4096;
// Every step of a filter costs rsvg-convert as much as its whole picture is large, so several small runs beat a big
// one.
constexpr int kBatchArea = 400 * 400;
constexpr const char* kPortraits = "//image[@data-portrait-of]";

[[noreturn]] void FailAt(const fs::path& file, std::string_view text, ptrdiff_t offset, std::string_view problem) {
    // The line is one more than the newlines before the offset. A negative offset, which pugixml
    // gives when it knows no position, counts as the start of the file.
    const auto line = 1 + std::ranges::count(text.substr(0, std::max<ptrdiff_t>(offset, 0)), '\n');
    throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, problem));
}

void Parse(const fs::path& file, std::string_view text, pugi::xml_document& document) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), kParseOptions);
    if (!result) FailAt(file, text, result.offset, result.description());
}

std::string TextOf(pugi::xml_node node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return std::move(text).str();
}

// Commas count as spaces. Reading must reach the end of the text, or the whole list is dropped:
// "1,2 3" gives three numbers, "1 2 x" gives none.
std::vector<float> SplitNumbers(std::string text) {
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    std::vector<float> numbers;
    for (float number = 0; stream >> number;) numbers.push_back(number);
    return stream.eof() ? numbers : std::vector<float>();
}

template <class Value>
void Set(pugi::xml_node element, const char* attribute, const Value& value) {
    // Removing first means that the element ends up with the attribute once, whether or not it had
    // it before.
    element.remove_attribute(attribute);
    element.append_attribute(attribute) = fmt::to_string(value).c_str();
}

pugi::xml_node AppendShell(pugi::xml_node parent, pugi::xml_node original) {
    pugi::xml_node shell = parent.append_child(original.name());
    for (const pugi::xml_attribute attribute : original.attributes()) shell.append_copy(attribute);
    return shell;
}

// Rebuilds the groups around an element, so that a copy of it inherits the same transforms and styles.
pugi::xml_node AppendAncestors(pugi::xml_node parent, pugi::xml_node element, pugi::xml_node root) {
    const pugi::xml_node group = element.parent();
    if (group == root) return parent;
    parent = AppendAncestors(parent, group, root);
    // The recursion appends the outermost group first and returns the innermost copy. A defs is
    // skipped, since nothing inside one is drawn directly.
    return std::string_view(group.name()) == "defs" ? parent : AppendShell(parent, group);
}

// Searches the plain text for "#id", which covers url(#id) and href alike. Ids nested inside the
// definition count too, because a drawing may use just a piece of it.
bool IsReferenced(pugi::xml_node definition, const std::string& text) {
    return std::ranges::any_of(definition.select_nodes("descendant-or-self::*/@id"), [&](pugi::xpath_node id) {
        return text.find(fmt::format("#{}", id.attribute().value())) != std::string::npos;
    });
}

fs::path SitterOf(const fs::path& drawing, pugi::xml_node portrait) {
    return (drawing.parent_path() / portrait.attribute("data-portrait-of").value()).lexically_normal();
}

std::string DataUrlOf(pugi::xml_node svg) {
    std::string url = "data:image/svg+xml,";
    for (const unsigned char byte : TextOf(svg)) {
        // Everything but letters and digits is escaped, so "<" becomes %3C. A bare "#" would
        // otherwise end the URL's data and start a fragment.
        url += std::isalnum(byte) ? std::string(1, char(byte)) : fmt::format("%{:02X}", byte);
    }
    return url;
}

// At least one pixel each way, so that a tiny area still gives an image. A length of 10.4 at
// resolution 2 rounds to 21.
glm::ivec2 Pixels(glm::vec2 size, float resolution) {
    return glm::max(glm::ivec2(glm::round(size * resolution)), 1);
}

}  // namespace

Palette::Palette(const fs::path& artFolder) : _folder(artFolder) {
    for (const fs::path& file : FilesBelow(artFolder)) {
        if (!file.filename().string().starts_with('_') || file.extension() != ".svg") continue;
        _files.push_back(file);
        pugi::xml_document document;
        Parse(file, ReadFile(file), document);
        // Added even for a file that defines nothing, because Definitions steps through the files
        // and these elements side by side.
        pugi::xml_node definitions = _definitions.append_child("defs");
        for (const pugi::xpath_node& found : document.select_nodes("/svg/defs/* | /svg/style")) {
            definitions.append_copy(found.node());
        }
    }
}

// The nodes returned point into this palette's document, so they are valid only as long as the
// palette is.
std::vector<pugi::xml_node> Palette::Definitions(const fs::path& wanted) const {
    const bool isOutside = *fs::relative(wanted, _folder).begin() == "..";
    // A drawing from outside is treated as if it lay directly in the art folder.
    const fs::path drawing = isOutside ? _folder / wanted.filename() : wanted;
    std::vector<pugi::xml_node> usable;
    pugi::xml_node definitions = _definitions.first_child();
    for (const fs::path& file : _files) {
        // From icons, icons/a.svg is "a.svg", so a palette file in icons applies. From figures it
        // is "../icons/a.svg", so one there does not.
        const bool isAbove = *fs::relative(drawing, file.parent_path()).begin() != "..";
        if (isAbove) usable.insert(usable.end(), definitions.begin(), definitions.end());
        definitions = definitions.next_sibling();
    }
    return usable;
}

std::vector<fs::path> SittersOf(const fs::path& drawing) {
    pugi::xml_document document;
    Parse(drawing, ReadFile(drawing), document);
    std::vector<fs::path> sitters;
    for (const pugi::xpath_node& found : document.select_nodes(kPortraits)) {
        sitters.push_back(SitterOf(drawing, found.node()));
    }
    return sitters;
}

// Measure goes before PastePortraits, which needs the resolution. ChooseSkin goes before
// PastePalette, so that it sees only the skins that the file itself mentions. _text keeps the file
// as it was read, since Fail counts lines in it.
Drawing::Drawing(fs::path file, const Palette& palette, int skin) : _file(std::move(file)), _text(ReadFile(_file)) {
    Parse(_file, _text, _document);
    Measure();
    ChooseSkin(skin);
    PastePalette(palette);
    PastePortraits(palette);
}

void Drawing::Measure() {
    const glm::vec2 size(Root().attribute("width").as_float(), Root().attribute("height").as_float());
    const std::vector box = Numbers(Root(), "viewBox", 4).value_or(std::vector{0.f, 0.f, size.x, size.y});
    _canvas = {{box[0], box[1]}, {box[2], box[3]}};
    if (_canvas.size.x <= 0 || _canvas.size.y <= 0) Fail(Root(), "needs a viewBox, or a width and a height");
    // With a width of 100 and a viewBox 50 wide, the unit is 2, and a data-scale of 1.5 makes the
    // resolution 3. Without a width, one unit is one reference pixel.
    _unit = size.x > 0 ? size.x / _canvas.size.x : 1;
    _resolution = _unit * Root().attribute("data-scale").as_float(1);
    if (_resolution <= 0) Fail(Root(), "data-scale must be above 0");
}

void Drawing::ChooseSkin(int skin) {
    std::vector<pugi::xml_node> hidden;
    for (const pugi::xpath_node& found : _document.select_nodes("//@data-skin | //@data-skins")) {
        pugi::xml_node element = found.parent();
        const std::vector skins = SplitNumbers(found.attribute().value());
        if (skins.empty()) Fail(element, "skins are given by number");
        // Hidden skins count too, so the result is the same whichever skin is chosen. "0 2" makes
        // three skins.
        _skinCount = std::max(_skinCount, int(std::ranges::max(skins)) + 1);

        if (std::ranges::count(skins, float(skin)) == 0) {
            hidden.push_back(element);
        } else if (std::string_view(element.name()) == "style") {
            element.remove_attribute("type");  // An unknown type keeps other viewers from applying it.
        }
    }
    for (pugi::xml_node element : hidden) {
        // display:none does not stop a style sheet from applying, so its rules are taken out
        // instead.
        if (std::string_view(element.name()) == "style") element.remove_children();
        // The element itself stays, because it may be a bone.
        Set(element, "style", "display:none");
    }
}

// Pasting only what is used keeps a change of the palette from rendering every drawing again.
void Drawing::PastePalette(const Palette& palette) {
    std::vector candidates = palette.Definitions(_file);
    // Where the drawing defines an id itself, its own definition wins and the palette's is left
    // out.
    std::erase_if(candidates, [&](pugi::xml_node definition) {
        const std::string_view id = definition.attribute("id").value();
        return !id.empty() && Root().find_node([&](pugi::xml_node own) { return id == own.attribute("id").value(); });
    });

    // Pasted definitions may use the xlink prefix, which the drawing itself need not declare. An
    // undeclared prefix would make the document invalid.
    Set(Root(), "xmlns:xlink", "http://www.w3.org/1999/xlink");
    // Goes in front, so that the drawing's own style rules come later and win over equally
    // specific ones from the palette.
    pugi::xml_node pasted = Root().prepend_child("defs");
    std::string text = _text;
    const auto pasteIfUsed = [&](pugi::xml_node definition) {
        // Style sheets go in without a check, as their rules can apply without being referred to
        // by id.
        if (std::string_view(definition.name()) != "style" && !IsReferenced(definition, text)) return false;
        text += TextOf(pasted.append_copy(definition));
        return true;
    };
    // A pasted definition joins the searched text and may refer to others, so the passes go on
    // until one pastes nothing. If the drawing uses #a and #a uses #b, then #b may only be found
    // in the second pass.
    while (std::erase_if(candidates, pasteIfUsed) > 0) {
    }
}

// Each goes in as a document of its own, so that the figures' classes and ids cannot clash.
void Drawing::PastePortraits(const Palette& palette) {
    for (const pugi::xpath_node& found : _document.select_nodes(kPortraits)) {
        const pugi::xml_node image = found.node();
        const Drawing sitter(SitterOf(_file, image), palette, image.attribute("data-portrait-skin").as_int());
        const auto square = sitter.Numbers(sitter.Root(), "data-portrait", 3);
        if (!square) sitter.Fail(sitter.Root(), "needs data-portrait");
        for (const pugi::xpath_node& part : sitter.Root().select_nodes("g[@data-in-portrait='false']")) {
            sitter.Root().remove_child(part.node());
        }
        // data-portrait holds a corner and one side, so "10 20 30" becomes the viewBox "10 20 30
        // 30".
        Set(sitter.Root(), "viewBox", fmt::format("{0} {1} {2} {2}", (*square)[0], (*square)[1], (*square)[2]));
        for (const char* side : {"width", "height"}) {
            // Sized in baked pixels: an image 40 units wide at resolution 2 gets a portrait 80
            // wide.
            Set(sitter.Root(), side, image.attribute(side).as_float() * _resolution);
        }
        Set(image, "href", DataUrlOf(sitter.Root()));
    }
}

Image Drawing::Render(const Cache& cache) const {
    const glm::ivec2 size = Pixels(_canvas.size, _resolution);
    if (std::max(size.x, size.y) > kLargestSide) Fail(Root(), fmt::format("is over {} pixels long", kLargestSide));
    return Rasterise(_document, size, cache);
}

void CheckPortraitsCanBeDrawn(const fs::path& scratch) {
    pugi::xml_document inner;
    pugi::xml_node square = inner.append_child("svg");
    Set(square, "xmlns", "http://www.w3.org/2000/svg");
    Set(square, "width", 4);
    Set(square, "height", 4);
    // The rectangle has SVG's default black fill, so if the inner picture is drawn at all, the
    // probe has visible pixels.
    Set(square.append_child("rect"), "width", 4);
    Set(square.child("rect"), "height", 4);
    WriteFile(scratch / "probe.svg", fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">)"
                                                 R"(<image width="4" height="4" href="{}"/></svg>)",
                                                 DataUrlOf(square)));
    Run({"rsvg-convert", "-o", scratch / "probe.png", scratch / "probe.svg"});
    if (Image::Load(scratch / "probe.png").VisibleBox().size == glm::ivec2(0)) {
        throw std::runtime_error(
            "rsvg-convert draws no picture inside a picture, so every portrait would come out empty; "
            "the package librsvg2-common is missing");
    }
}

std::vector<Image> Drawing::Render(std::span<const Cutout> cutouts, const Cache& cache) const {
    std::vector<Image> images;
    while (!cutouts.empty()) {
        size_t count = 0;
        // Takes cutouts until the next would exceed the batch area: four of 200 by 200 pixels just
        // fit, while two of 300 by 300 do not. The first is taken whatever its size, or the outer
        // loop would never end.
        for (int area = 0; count < cutouts.size(); ++count) {
            const glm::ivec2 size = Pixels(cutouts[count].area.size, _resolution);
            area += size.x * size.y;
            if (count > 0 && area > kBatchArea) break;
        }
        std::ranges::move(RenderSideBySide(cutouts.first(count), cache), std::back_inserter(images));
        cutouts = cutouts.subspan(count);
    }
    return images;
}

std::vector<Image> Drawing::RenderSideBySide(std::span<const Cutout> cutouts, const Cache& cache) const {
    pugi::xml_document document;
    pugi::xml_node root = AppendShell(document, Root());
    // The whole original stays, unseen, for its styles and for whatever the cutouts refer to.
    pugi::xml_node original = root.append_child("defs");
    for (const pugi::xml_node child : Root().children()) original.append_copy(child);

    std::vector<Box> cells;
    glm::ivec2 next(0), total(1);
    for (const auto& [element, area] : cutouts) {
        const glm::ivec2 size = Pixels(area.size, _resolution);
        // Cells fill a row up to 2048 pixels, and the next row starts below everything placed so
        // far. A cell at 1500 that is 600 wide would end at 2100, so it moves down.
        if (next.x + size.x > kLargestSide / 2) next = {0, total.y};
        cells.push_back({next, size});
        total = glm::max(total, next + size);

        // A nested svg clips to its own size by default, which keeps a cutout from spilling into
        // its neighbours.
        pugi::xml_node cell = root.append_child("svg");
        Set(cell, "x", next.x);
        Set(cell, "y", next.y);
        Set(cell, "width", size.x);
        Set(cell, "height", size.y);
        pugi::xml_node placed = cell.append_child("g");
        // The translation applies first. With the corner at (10, 20) and resolution 2, the point
        // (15, 20) lands on (10, 0) in the cell.
        Set(placed, "transform",
            fmt::format("scale({}) translate({} {})", _resolution, -area.corner.x, -area.corner.y));
        // Lengths in percent must still measure the canvas.
        pugi::xml_node canvas = placed.append_child("svg");
        Set(canvas, "width", _canvas.size.x);
        Set(canvas, "height", _canvas.size.y);
        // Without this, the inner svg would cut off whatever lies outside the canvas, even where
        // the cutout's area reaches beyond it.
        Set(canvas, "overflow", "visible");
        AppendAncestors(canvas, element, Root()).append_copy(element);
        next.x += size.x;
    }
    Set(root, "width", total.x);
    Set(root, "height", total.y);
    // Without a viewBox, one unit of the sheet is one pixel, which is how the cells are placed.
    root.remove_attribute("viewBox");

    const Image all = Rasterise(document, total, cache);
    std::vector<Image> images;
    for (const Box& cell : cells) images.push_back(all.Cropped(cell));
    return images;
}

Image Drawing::Rasterise(const pugi::xml_document& document, glm::ivec2 size, const Cache& cache) const {
    const std::string svg = TextOf(document), width = std::to_string(size.x), height = std::to_string(size.y);
    try {
        // The text already contains the pasted palette and portraits, so a change in what was
        // pasted changes the key and leads to a new rendering.
        const fs::path result = cache.Get(Hash({svg, width, height}), [&](const fs::path& folder) {
            WriteFile(folder / "drawing.svg", svg);
            Run({"rsvg-convert", "-w", width, "-h", height, "-o", folder / "drawing.png", folder / "drawing.svg"});
        });
        return Image::Load(result / "drawing.png");
    } catch (const std::runtime_error& error) {
        // Puts the drawing's path in front of the message, since an error from the converter does
        // not name it.
        Fail(Root(), error.what());
    }
}

std::optional<std::vector<float>> Drawing::Numbers(pugi::xml_node element, const char* attribute, size_t count) const {
    if (!element.attribute(attribute)) return std::nullopt;
    std::vector numbers = SplitNumbers(element.attribute(attribute).value());
    if (numbers.size() != count) Fail(element, fmt::format("{} takes {} numbers", attribute, count));
    return numbers;
}

void Drawing::Fail(pugi::xml_node element, std::string_view problem) const {
    FailAt(_file, _text, element.offset_debug(), problem);
}

}  // namespace mg::bake
