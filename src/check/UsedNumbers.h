#pragma once

#include <cstdint>
#include <vector>

namespace keelwise::check {

// The extension numbers of the positions in service, as stored, invalid
// ones included. Position i (from 1) holds the number of extension i once
// it has been recorded.
class UsedNumbers {
public:
    void record(std::int16_t extNo) { numbers_.push_back(extNo); }

    // True when one of the recorded numbers equals extNo.
    bool exists(int extNo) const;
    int count() const { return int(numbers_.size()); }

private:
    std::vector<std::int16_t> numbers_;
};

}  // namespace keelwise::check
