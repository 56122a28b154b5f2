#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

namespace keelwise::widgettest {

// A window's control found by its object name, as a user finds it by what
// it shows; a missing one fails the test.
template <class Control>
Control* control(const QObject& window, const QString& objectName)
{
    auto* found = window.findChild<Control*>(objectName);
    if (!found)
        throw std::logic_error("no control " + objectName.toStdString() + " in " +
                               window.objectName().toStdString());
    return found;
}

}  // namespace keelwise::widgettest
