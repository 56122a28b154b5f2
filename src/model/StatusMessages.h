#pragma once

#include <QString>
#include <array>

namespace keelwise {

// Status-bar messages 0..30; numbers 1..MessageLimit-1 are shown as they
// stand, any other as message 0 followed by the number.
constexpr int MessageLimit = 29;
const std::array<QString, 31>& Messages();
// 6 and 7 are the program's own: the editors left out part of an entry.
enum StatusMessage : int {
    StatusClear = 1,
    StatusWelcome = 2,
    StatusInvalidExtNo = 3,
    StatusFillAllFields = 4,
    StatusUnstorableLeftOut = 6,
    StatusNotesCut = 7,
};
// The text that ShowStatus(n) puts into the status bar.
QString statusText(int n);

}  // namespace keelwise
