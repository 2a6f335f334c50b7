// The changed areas of a picture drawn on the processor by a few threads at once, each taking a band of every area's
// rows. A screen that moves everywhere is drawn whole at every frame, which one core would take too long for; a band
// comes out the same to the last bit as the whole, since drawing within a clip does.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "engine/render/rasterizer.hpp"

namespace mg::inline engine {

class DrawingBands {
public:
    // The share of the picture above which its changed areas are drawn in bands. Below it they are drawn on the
    // calling thread alone, which takes the least processor time: threads that draw side by side wait on the memory,
    // and a screen at rest that changes a little at every step costs more in them.
    static constexpr float kLeastShare = 0.5f;

    // With `threads` in all, the calling one among them; by default as many as the processor has, up to four.
    explicit DrawingBands(int threads = 0);
    ~DrawingBands();
    DrawingBands(const DrawingBands&) = delete;

    int Threads() const { return static_cast<int>(_workers.size()) + 1; }

    // What is done with a rectangle of the target once it is drawn, on the thread that drew it, while its pixels are
    // still in that core's cache.
    using Then = std::function<void(const PixelRect&)>;

    // As RasterizeWithin, an area at a time, and returns when all of it is drawn. The textures' pixels are made first,
    // on this thread.
    void Within(const DrawList& list, Pixel background, Bitmap& target, std::span<const PixelRect> areas,
                const Bitmap* beneath = nullptr, DrawPosition from = {}, const Then& then = {});

private:
    struct Job {
        const DrawList* list = nullptr;
        Pixel background;
        Bitmap* target = nullptr;
        std::span<const PixelRect> areas;
        const Bitmap* beneath = nullptr;
        DrawPosition from;
        const Then* then = nullptr;
    };

    // The rows of every area that the band of this number draws, or, as the only band, every area.
    void DrawBand(int band, int bands) const;
    void Serve(std::stop_token stop, int band);

    Job _job;
    std::mutex _mutex;
    std::condition_variable_any _begun, _ended;
    unsigned _generation = 0;
    int _unfinished = 0;
    std::vector<std::jthread> _workers;
};

}  // namespace mg::inline engine
