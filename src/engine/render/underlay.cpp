/*
 * Finds how many quads at the start of the draw list have stayed the same long enough to be kept
 * drawn. Next turns each quad into a word, counts the leading words that equal the last list's,
 * and takes the smallest such count of the last eight lists. Forget starts that history anew.
 */
#include "engine/render/underlay.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mg::inline engine {
namespace {

constexpr std::uint64_t kMix = 0x9e3779b97f4a7c15;

// One word for a quad and its texture, in which a change of any single word of the quad always shows.
std::uint64_t WordOf(const Quad& quad, std::uint64_t texture) {
    constexpr std::size_t kWords = sizeof(Quad) / sizeof(std::uint64_t);
    std::array<std::uint64_t, kWords> words;
    std::memcpy(words.data(), quad.data(), sizeof(Quad));
    std::uint64_t sum = texture * kMix;
    // Each multiplier is odd, so multiplying by it modulo 2^64 maps different words to different
    // products.
    for (std::size_t i = 0; i < kWords; ++i) sum += words[i] * (kMix + 2 * i);
    return sum;
}

DrawPosition PositionOf(const DrawList& list, std::size_t quads) {
    DrawPosition position;
    for (const Batch& batch : list.Batches()) {
        // With batches of 3 and 4 quads, 5 gives batch 1, quad 2, and 3 gives batch 1, quad 0.
        if (quads < batch.quads.size()) break;
        quads -= batch.quads.size();
        ++position.batch;
    }
    position.quad = quads;
    return position;
}

}  // namespace

Underlay::Plan Underlay::Next(const DrawList& list) {
    if (list.TargetSize() != _targetSize) {
        Forget();
        _targetSize = list.TargetSize();
    }
    std::swap(_words, _previous);
    _words.clear();
    for (const Batch& batch : list.Batches()) {
        const std::uint64_t texture = batch.texture->Id();
        for (const Quad& quad : batch.quads) _words.push_back(WordOf(quad, texture));
    }
    const std::size_t common = static_cast<std::size_t>(
        std::ranges::mismatch(_words, _previous).in1 - _words.begin());
    _common[static_cast<std::size_t>(_frames % kSettleFrames)] = common;
    ++_frames;

    Plan plan;
    // A change inside the kept quads makes the picture useless, but a shorter settled run may
    // replace it at once.
    if (_kept > common) _kept = 0;
    // Forget leaves _common as it is, so the old counts must not be read until eight lists have
    // overwritten them.
    const std::size_t settled = _frames >= kSettleFrames ? std::ranges::min(_common) : 0;
    if (settled > _kept) {
        _kept = settled;
        plan.redraw = true;
    }
    plan.from = PositionOf(list, _kept);
    return plan;
}

void Underlay::Forget() {
    _words.clear();
    _previous.clear();
    _frames = 0;
    _kept = 0;
}

}  // namespace mg::inline engine
