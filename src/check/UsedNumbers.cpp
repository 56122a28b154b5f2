/*
 * Looks an extension number up by searching the recorded numbers in turn.
 */
#include "check/UsedNumbers.h"

#include <algorithm>

namespace keelwise::check {

bool UsedNumbers::exists(int extNo) const
{
    return std::find(numbers_.begin(), numbers_.end(), extNo) != numbers_.end();
}

}  // namespace keelwise::check
