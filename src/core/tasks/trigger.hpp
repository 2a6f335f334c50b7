// A flag that reads as raised only once.
#pragma once

#include <utility>

namespace mg::core {

class Trigger {
public:
    void Set() { _isSet = true; }
    bool Check() { return std::exchange(_isSet, false); }

private:
    bool _isSet = false;
};

}  // namespace mg::core
