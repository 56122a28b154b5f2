#pragma once

#include <QString>

namespace keelwise {

enum class RecordKind { System, Extension, TieLine, PaLine, Pin, Class };

// "system", "extension 3", "tie line 2", "PA line 1", "PIN ID 17", "class 7".
QString recordLabel(RecordKind kind, int index);

}  // namespace keelwise
