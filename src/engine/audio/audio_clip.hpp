#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mg::inline engine {

// A baked sound, by value: as cheap to copy and compare as a pointer. Its samples stay on disk until it plays.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    // Where the 16-bit samples begin in the file.
    static constexpr size_t kHeaderSize = 44;

    AudioClip() = default;

    // The clip of a recipe's sound ("MusicLobby", "battle/sword"), or an empty one.
    static AudioClip Find(std::string_view name);
    // As Find, but an unknown name throws std::invalid_argument. The empty text is the empty clip.
    static AudioClip Parse(std::string_view name);

    explicit operator bool() const { return _data != &kEmpty; }
    bool operator==(const AudioClip&) const = default;

    const std::string& Name() const { return _data->name; }
    const std::string& File() const { return _data->file; }
    int Channels() const { return _data->channels; }
    size_t Frames() const { return _data->frames; }
    // In seconds.
    float Length() const { return float(Frames()) / kSampleRate; }

private:
    struct Data {
        std::string name, file;
        int channels;
        size_t frames;
    };

    explicit AudioClip(const Data& data) : _data(&data) {}

    static const Data kEmpty;
    const Data* _data = &kEmpty;
};

}  // namespace mg::inline engine
