/*
 * Turns training.json into the terms of training and finds a batch in them by its size. Loading
 * runs that same lookup on the half-filled terms to reject a size that is listed twice, so a later
 * lookup has at most one match.
 */
#include "server/catalogue/training_terms.hpp"

#include <algorithm>

#include "server/catalogue/data_node.hpp"

namespace mg::server {

TrainingTerms TrainingTerms::Load(const std::filesystem::path& directory) {
    const DataNode root = DataNode::Load(directory / "training.json");
    const DataNode video = root["video"];
    TrainingTerms terms{.silver = root["silver"].Number(1),
                        .points = root["points"].Number(1),
                        .videoTrainings = video["trainings"].Number(1),
                        .videoInterval = std::chrono::seconds(video["secondsBetween"].Number())};
    for (const DataNode& batch : root["batches"].Items()) {
        const int trainings = batch["trainings"].Number(1, 1000);
        if (terms.BatchOf(trainings)) batch.Fail("this number of trainings is sold already");
        terms.batches.push_back({trainings, batch["silver"].Number(1)});
    }
    if (terms.batches.empty()) root["batches"].Fail("there must be a batch");
    return terms;
}

// Only the exact number counts: with batches of 10 and 50, asking for 20 gives nothing, not the
// nearest one.
std::optional<TrainingBatch> TrainingTerms::BatchOf(int trainings) const {
    const auto found = std::ranges::find(batches, trainings, &TrainingBatch::trainings);
    if (found == batches.end()) return std::nullopt;
    return *found;
}

}  // namespace mg::server
