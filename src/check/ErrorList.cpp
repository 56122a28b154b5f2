#include "check/ErrorList.h"

namespace keelwise::check {

namespace {
const QString LineEnd = QStringLiteral("\r\n");
}

void ErrorList::add(const QString& message)
{
    if (kept_.size() < Capacity)
        kept_.append(message);
    ++count_;
}

QString ErrorList::text() const
{
    if (count_ == 0)
        return QStringLiteral("No errors found");

    QString text = QStringLiteral("Start of Error Checking") + LineEnd;
    for (const QString& message : kept_)
        text += message + LineEnd;
    if (const int unlisted = count_ - int(kept_.size()); unlisted > 0)
        text += QStringLiteral("... and %1 more errors").arg(unlisted) + LineEnd;
    text += QStringLiteral("End of Error Checking");
    return text;
}

}  // namespace keelwise::check
