/*
 * Turns XML recipes into sounds made of timed notes. Read takes the top-level elements in order
 * and keeps phrases and instruments in the book, so each must be defined before the sound or
 * phrase that uses it. The readers take the attributes they know out of an element, after which
 * RefuseTheRest reports a leftover as unknown. Parts point at instruments inside the book's map,
 * where later additions don't move them, so the book must outlive its sounds.
 */
#include "synth/recipe.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace mg::synth {
namespace {

// Thrown by the helpers, which know neither file nor line. Read catches it and works out the line
// from the offset into the text.
struct Mistake {
    ptrdiff_t offset;
    std::string problem;
};

[[noreturn]] void Fail(pugi::xml_node element, std::string problem) {
    throw Mistake{element.offset_debug(), std::move(problem)};
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

float Number(pugi::xml_node element, const std::string& text) {
    char* end = nullptr;
    const float number = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it can't use, so "12x" is caught by what remains. Empty
    // text leaves nothing over and would pass as 0, hence its own test.
    if (text.empty() || *end != '\0') Fail(element, fmt::format("\"{}\" is not a number", text));
    return number;
}

// Takes an attribute out of its element, so that the ones left over can be reported as unknown.
std::string Take(pugi::xml_node element, const char* attribute) {
    // The value is copied first, because removing the attribute releases the text it points to. An
    // absent attribute gives an empty string.
    std::string text = element.attribute(attribute).value();
    element.remove_attribute(attribute);
    return text;
}

float Take(pugi::xml_node element, const char* attribute, float fallback) {
    // The fallback serves only for an absent attribute; one that is present but empty fails in
    // Number.
    return element.attribute(attribute) ? Number(element, Take(element, attribute)) : fallback;
}

void TakePair(pugi::xml_node element, const char* attribute, float& first, float& second) {
    const std::vector words = Words(Take(element, attribute));
    // An absent or blank attribute leaves both numbers at the values they had.
    if (words.empty()) return;
    if (words.size() != 2) Fail(element, fmt::format("{} takes two numbers", attribute));
    first = Number(element, words[0]);
    second = Number(element, words[1]);
}

void RefuseTheRest(pugi::xml_node element) {
    if (const auto rest = element.first_attribute()) Fail(element, fmt::format("unknown attribute {}", rest.name()));
}

void TakeFilter(pugi::xml_node element, const char* attribute, Filter::Kind kind, Layer& layer) {
    const auto cutoff = [&](std::string word) {
        const bool followsPitch = word.ends_with('x');
        if (followsPitch) word.pop_back();
        return Cutoff{Number(element, word), followsPitch};
    };
    const std::vector words = Words(Take(element, attribute));
    // A single word is both front and back: "800" gives the cutoffs 800 and 800, while "2x 6x"
    // gives 2 and 6, both following the pitch.
    if (!words.empty()) layer.filters.push_back({kind, cutoff(words.front()), cutoff(words.back())});
}

Layer ReadLayer(pugi::xml_node element) {
    static const std::map<std::string, Wave> kWaves = {{"Sine", Wave::Sine},   {"Triangle", Wave::Triangle},
                                                       {"Saw", Wave::Saw},     {"Square", Wave::Square},
                                                       {"Noise", Wave::Noise}, {"Crackle", Wave::Crackle}};
    static const std::pair<const char*, float Layer::*> kNumbers[] = {
        {"gain", &Layer::gain},   {"delay", &Layer::delay},     {"attack", &Layer::attack},
        {"decay", &Layer::decay}, {"sustain", &Layer::sustain}, {"release", &Layer::release},
        {"sweep", &Layer::sweep}, {"drive", &Layer::drive},     {"resonance", &Layer::resonance}};

    if (!kWaves.contains(element.name())) Fail(element, fmt::format("unknown wave {}", element.name()));
    Layer layer{kWaves.at(element.name())};
    // The layer's own initial value is the fallback, so the defaults stay in Layer and this table
    // needs only names.
    for (const auto& [name, field] : kNumbers) layer.*field = Take(element, name, layer.*field);
    if (std::min({layer.attack, layer.decay, layer.release, layer.sweep, layer.resonance}) <= 0) {
        Fail(element, "times and resonance must be above 0");
    }
    TakePair(element, "glide", layer.glideFrom, layer.glideTo);
    TakePair(element, "vibrato", layer.vibratoRate, layer.vibratoDepth);
    TakePair(element, "tremolo", layer.tremoloRate, layer.tremoloDepth);
    TakePair(element, "fm", layer.fmRatio, layer.fmIndex);
    // Filters are appended in this fixed order, whatever the order of the attributes in the
    // recipe.
    TakeFilter(element, "highpass", Filter::Kind::HighPass, layer);
    TakeFilter(element, "bandpass", Filter::Kind::BandPass, layer);
    TakeFilter(element, "lowpass", Filter::Kind::LowPass, layer);

    const std::vector partials = Words(Take(element, "partials"));
    // Given partials replace the default ones instead of adding to them. "1 2:0.5" yields 1 with
    // gain 1 and 2 with gain 0.5.
    if (!partials.empty()) layer.partials.clear();
    for (const std::string& word : partials) {
        const size_t colon = word.find(':');
        const float gain = colon == word.npos ? 1 : Number(element, word.substr(colon + 1));
        layer.partials.push_back({Number(element, word.substr(0, colon)), gain});
    }
    RefuseTheRest(element);
    return layer;
}

// The index of a letter in kScale is its semitone above C, with spaces standing for the black
// keys. A4 is 9 + 12 * 4 = 57, which gives 440 Hz; Bb3 is 11 - 1 + 36 = 46, eleven semitones
// lower, about 233 Hz. The transposition is in semitones and may be fractional.
float Hertz(const std::smatch& pitch, float transpose) {
    constexpr std::string_view kScale = "C D EF G A B";
    const int accidental = pitch[2] == "#" ? 1 : pitch[2] == "b" ? -1 : 0;
    const int fromC0 = int(kScale.find(pitch.str(1))) + accidental + 12 * std::stoi(pitch[3]);
    constexpr int kA4 = 57;
    return 440 * std::exp2((float(fromC0 - kA4) + transpose) / 12);
}

}  // namespace

std::vector<Sound> RecipeBook::Read(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    const std::string text(std::istreambuf_iterator<char>(stream), {});
    try {
        pugi::xml_document document;
        if (const auto parsed = document.load_string(text.c_str()); !parsed) {
            throw Mistake{parsed.offset, parsed.description()};
        }
        std::vector<Sound> sounds;
        for (const pugi::xml_node element : document.document_element()) {
            const std::string kind = element.name(), name = element.attribute("name").value();
            if (kind == "Sound") {
                sounds.push_back(ReadSound(element));
            } else if (kind == "Phrase" && !_phrases.contains(name)) {
                // The phrase is stored fully expanded and can use only phrases already known, so
                // phrases can't refer to each other in a circle.
                _phrases.emplace(name, Expand(element));
            } else if (kind == "Instrument" && !_instruments.contains(name)) {
                for (const pugi::xml_node layer : element) _instruments[name].layers.push_back(ReadLayer(layer));
            } else {
                Fail(element, fmt::format("unknown or repeated {} \"{}\"", kind, name));
            }
        }
        return sounds;
    } catch (const Mistake& mistake) {
        const auto line = 1 + std::ranges::count(text.substr(0, mistake.offset), '\n');
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, mistake.problem));
    }
}

Sound RecipeBook::ReadSound(pugi::xml_node element) const {
    // Without a tempo a beat lasts one second, so loop, at and step then read as seconds. At tempo
    // 120 a beat is 0.5 s and a step of 0.5 lasts 0.25 s. The room is given in seconds at any
    // tempo.
    const double secondsPerBeat = 60.0 / Take(element, "tempo", 60);
    Sound sound{.name = Take(element, "name"),
                .level = Take(element, "level", -24),
                .roomSeconds = Take(element, "room", 0.6f),
                .loopSeconds = Take(element, "loop", 0) * secondsPerBeat};
    for (const pugi::xml_node part : element) sound.parts.push_back(ReadPart(part, secondsPerBeat));
    if (sound.name.empty() || sound.parts.empty()) Fail(element, "a sound needs a name and a part");
    RefuseTheRest(element);
    return sound;
}

Part RecipeBook::ReadPart(pugi::xml_node element, double secondsPerBeat) const {
    // A word is a chord or a dot, then an optional stress mark, then an optional length in steps,
    // as in "C4+E4!:2".
    static const std::regex kWord(R"(([-+#\w]+|\.)([!?]?)(?::([\d.]+))?)"), kPitch(R"(([A-G])([#b]?)(\d))");

    const auto instrument = _instruments.find(element.name());
    if (instrument == _instruments.end()) Fail(element, fmt::format("unknown instrument {}", element.name()));
    Part part{&instrument->second, {}, Take(element, "pan", 0), Take(element, "reverb", 0.15f)};
    const double start = Take(element, "at", 0) * secondsPerBeat, step = Take(element, "step", 0.08f) * secondsPerBeat;
    const float gain = Take(element, "gain", 1), transpose = Take(element, "transpose", 0);
    const float stepsPerBar = Take(element, "bar", 0);
    RefuseTheRest(element);

    float position = 0;
    for (const std::string& word : Expand(element)) {
        if (word == "|") {
            // With 16 steps to the bar, a bar line at position 20 leaves a remainder of 4 and is
            // reported in bar 2. Without a bar attribute, bar lines are skipped unchecked.
            if (stepsPerBar > 0 && std::fmod(position, stepsPerBar) != 0) {
                Fail(element, fmt::format("a bar line falls inside bar {}", int(position / stepsPerBar) + 1));
            }
            continue;
        }
        std::smatch match, pitch;
        if (!std::regex_match(word, match, kWord)) Fail(element, fmt::format("\"{}\" is not a note", word));
        const float steps = match[3].matched ? Number(element, match[3]) : 1;
        const float stress = match[2] == "!" ? 1.5f : match[2] == "?" ? 0.55f : 1;
        // A dot is a rest: the empty chord yields no names, so no note is added and only the
        // position moves on.
        std::istringstream chord(match[1] == "." ? "" : match.str(1));
        for (std::string name; std::getline(chord, name, '+');) {
            if (!std::regex_match(name, pitch, kPitch)) Fail(element, fmt::format("\"{}\" is not a pitch", name));
            // The notes of a chord share start, length and stress. With start 1 s and step 0.25 s,
            // "C4+E4!:2" at position 4 gives two notes at 2 s, each 0.5 s long and 1.5 times the
            // part's gain.
            part.notes.push_back(
                {start + position * step, float(steps * step), Hertz(pitch, transpose), gain * stress});
        }
        position += steps;
    }
    return part;
}

std::vector<std::string> RecipeBook::Expand(pugi::xml_node element) const {
    std::vector<std::string> words;
    for (const std::string& word : Words(element.child_value())) {
        if (!word.starts_with('@')) {
            words.push_back(word);
            continue;
        }
        const size_t star = word.find('*');
        // For "@riff*3" this looks up "riff". Without a star, npos makes substr take the whole
        // word.
        const auto phrase = _phrases.find(word.substr(0, star).substr(1));
        if (phrase == _phrases.end()) Fail(element, fmt::format("unknown phrase {}", word));
        // The count is cut to a whole number, and 0 or less inserts nothing. Bar lines inside a
        // phrase are copied too, so ReadPart checks them at each repeat.
        for (int times = star == word.npos ? 1 : int(Number(element, word.substr(star + 1))); times > 0; --times) {
            words.insert(words.end(), phrase->second.begin(), phrase->second.end());
        }
    }
    return words;
}

}  // namespace mg::synth
