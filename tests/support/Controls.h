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

// One of a row of controls named `prefix`0, `prefix`1, ...
template <class Control>
Control* control(const QObject& window, const char* prefix, int index)
{
    return control<Control>(window, QLatin1String(prefix) + QString::number(index));
}

}  // namespace keelwise::widgettest
