// Resumes the world's routines, in the order in which they were started.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/routine.hpp"

namespace mg::inline engine {

class Scheduler {
public:
    // Registers the routine without running it, so that an owner can note the handle first.
    RoutineHandle Add(Routine routine);
    static void RunFirstStep(const RoutineHandle& routine);
    static void Stop(RoutineState& state);

    void ResumeDue();
    void ResumeAtEndOfFrame();
    void StopAll();

    // How long the loop may sleep before a timed wait ends. Conditions are not counted, as something else must change
    // them.
    double RealSecondsUntilDue() const;

private:
    static void Resume(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace mg::inline engine
