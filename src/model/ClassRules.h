#pragma once

#include "model/Configuration.h"

#include <QString>
#include <optional>

namespace keelwise {

// How an extension's class of service and its features go together, for
// the extensions window and the CSV tables alike.

// The class an extension takes when feature `feature` is switched by hand:
// switching off "Extension Enabled" takes it out of service ("Disabled"),
// any other change makes a hand-made combination ("custom").
int classAfterFeatureChange(int feature, bool on);

// The class whose features 0..10 an extension takes when class
// `classIndex` is chosen; none for "custom" (which keeps the features as
// they are) or an index outside 0..LastClass.
const ClassOfServiceRecord* classToCopy(const Configuration& config, int classIndex);

// The class a name means for an extension now in class `current`: the
// current class when its name matches (two classes may share a name), else
// the first with exactly that name, else the first in any case. Blanks
// around either name do not count.
std::optional<int> classNamed(const Configuration& config, const QString& name, int current);

}  // namespace keelwise
