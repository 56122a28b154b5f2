#pragma once

// The whole wire format at once: the line format and the record images it
// carries, for the files that use both.
#include "link/LineFormat.h"
#include "link/RecordImages.h"
