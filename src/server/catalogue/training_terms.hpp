// What training a unit costs and gives: for silver in batches, or once in a while for a watched video.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace mg::server {

struct TrainingBatch {
    int trainings = 0;
    int silver = 0;  // for them all
};

struct TrainingTerms {
    // Reads training.json. Throws DataError.
    static TrainingTerms Load(const std::filesystem::path& directory);

    // Empty for a number of trainings that is not sold.
    std::optional<TrainingBatch> BatchOf(int trainings) const;

    int silver = 0;  // for one training
    int points = 0;  // of experience, from one training
    std::vector<TrainingBatch> batches;
    int videoTrainings = 0;  // what one video is worth
    std::chrono::seconds videoInterval{};
};

}  // namespace mg::server
