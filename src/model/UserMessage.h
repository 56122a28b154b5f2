#pragma once

#include <QString>

namespace keelwise {

// A message the user must see. The core only says what to show; each front
// end decides how (a message box in the desktop program, stderr in the
// command-line tool).
enum class MessageIcon { None, Stop, Question, Exclamation, Information };

struct UserMessage {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;

    bool isEmpty() const { return text.isEmpty(); }
};

}  // namespace keelwise
