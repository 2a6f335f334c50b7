// A player's move timer, which runs down in real time.
#pragma once

#include <cstdint>

namespace mg::battle {

class GameTimer {
public:
    // Of the duration, elapsedTimeMs is gone already.
    void Start(std::int64_t duration, std::int64_t elapsedTimeMs);
    void Stop() { _isStopped = true; }

    std::int64_t Duration() const { return _duration; }
    // The time that is left, despite the name; 0 for a stopped timer.
    std::int64_t ElapsedTimeMs() const;
    bool IsStarted() const { return ElapsedTimeMs() > 0; }
    static std::int64_t CurrentTimeMs();

private:
    std::int64_t _duration = 0;
    std::int64_t _startedTimestampMs = 0;
    bool _isStopped = true;
};

}  // namespace mg::battle
