/*
 * Splits the rows of each changed area among the calling thread and a set of waiting workers, and
 * returns once all are done. Within fills _job, raises _generation under the mutex to release the
 * workers, and waits for _unfinished to reach 0. The bands of an area share no rows, so they write
 * to the target without a lock.
 */
#include "engine/render/drawing_bands.hpp"

#include <algorithm>

namespace mg::inline engine {

DrawingBands::DrawingBands(int threads) {
    // hardware_concurrency may return 0, which the clamp turns into one thread and so no workers.
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (int band = 1; band < threads; ++band)
        _workers.emplace_back([this, band](std::stop_token stop) { Serve(stop, band); });
}

// _workers is the last member, so its threads are joined before the mutex and the conditions are
// destroyed.
DrawingBands::~DrawingBands() {
    for (auto& worker : _workers) worker.request_stop();
    _begun.notify_all();
}

void DrawingBands::Within(const DrawList& list, Pixel background, Bitmap& target, std::span<const PixelRect> areas,
                          const Bitmap* beneath, DrawPosition from, const Then& then) {
    long changed = 0;
    for (const PixelRect& area : areas) changed += static_cast<long>(area.width) * area.height;
    const glm::ivec2 size = target.Size();
    // Points at the caller's arguments, which works because Within does not return while a band
    // still reads them.
    _job = {&list, background, &target, areas, beneath, from, then ? &then : nullptr};
    if (_workers.empty() || static_cast<float>(changed) <= kLeastShare * static_cast<float>(size.x) * size.y)
        return DrawBand(0, 1);

    // Made here once, the pixels are only read by the bands.
    for (const Batch& batch : list.Batches()) batch.texture->Pixels();
    {
        std::scoped_lock lock(_mutex);
        _unfinished = static_cast<int>(_workers.size());
        ++_generation;
    }
    _begun.notify_all();
    DrawBand(0, Threads());
    std::unique_lock lock(_mutex);
    _ended.wait(lock, [&] { return _unfinished == 0; });
}

void DrawingBands::DrawBand(int band, int bands) const {
    for (const PixelRect& area : _job.areas) {
        // Ten rows in four bands give 0-2, 2-5, 5-7 and 7-10, ends excluded, without gap or
        // overlap. With fewer rows than bands, some bands are empty.
        const int first = area.y + area.height * band / bands, end = area.y + area.height * (band + 1) / bands;
        if (first >= end) continue;
        const PixelRect rows{area.x, first, area.width, end - first};
        RasterizeWithin(*_job.list, _job.background, *_job.target, std::span(&rows, 1), _job.beneath, _job.from);
        if (_job.then) (*_job.then)(rows);
    }
}

void DrawingBands::Serve(std::stop_token stop, int band) {
    unsigned seen = 0;
    while (true) {
        {
            std::unique_lock lock(_mutex);
            // Comparing with the generation last seen keeps a spurious wake from drawing a band
            // twice.
            if (!_begun.wait(lock, stop, [&] { return _generation != seen; })) return;
            seen = _generation;
        }
        DrawBand(band, Threads());
        std::scoped_lock lock(_mutex);
        if (--_unfinished == 0) _ended.notify_one();
    }
}

}  // namespace mg::inline engine
