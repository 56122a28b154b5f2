/*
 * Holds the status-bar texts in one table and turns a message number into the text to show.
 * Numbers without an entry of their own in the range shown as they stand give an empty text, which
 * leaves the bar blank.
 */
#include "model/StatusMessages.h"

namespace keelwise {

const std::array<QString, 31>& Messages()
{
    // Built once, on the first call, and then shared; callers get a reference that stays valid
    // until the program ends.
    static const std::array<QString, 31> messages = [] {
        std::array<QString, 31> m;  // every entry starts empty
        m[0] = QStringLiteral("UNKNOWN ERROR CODE : ");
        m[2] = QStringLiteral("Weclome to KeelWISE, the programming interface of Helmcentral");
        m[3] = QStringLiteral("Please enter a valid extension number");
        m[4] = QStringLiteral("Please fill in all fields");
        m[6] = QStringLiteral("Characters outside Windows-1252 were left out");
        m[7] = QStringLiteral("The notes hold 256 characters: the rest was left out");
        return m;
    }();
    return messages;
}

QString statusText(int n)
{
    // For example, 3 gives its own text and 5 an empty one, while 0, -1 and 29 give message 0 with
    // the number added.
    if (n > 0 && n < MessageLimit)
        return Messages()[std::size_t(n)];
    return Messages()[0] + QString::number(n);
}

}  // namespace keelwise
