#pragma once

#include "model/Configuration.h"
#include "model/RecordTexts.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace keelwise {

// Checked look-ups for what the editor windows show: a damaged or received
// record never makes a window index outside a table.

// The class-list entry for a stored ClassOfService: the class itself when it
// is one of 0..LastClass, else 0 ("custom").
int classListIndexFor(const Configuration& config, int classOfService);

// The group-type list entry for a stored GroupType: 0 ("<none>") for any
// value outside the list.
int groupListIndexFor(int groupType);

// The notes dialog's caption: "Notes [" ship's name "]".
QString notesCaption(const Configuration& config);

// The ship's notes as a text box shows them (lines end in a line feed) and
// as they are stored (lines end in CR LF, no trailing blanks, cut to the
// field). storedNotesLength tells whether a shown text still fits.
QString shownNotes(const Configuration& config);
void storeNotes(Configuration& config, const QString& shown);
int storedNotesLength(const QString& shown);
constexpr int NotesFieldWidth = 256;

// The ship's name as typed, without trailing blanks, cut to the field.
void storeShipName(Configuration& config, const QString& typed);

// The system-size option captions, index 0 for one slot.
const std::array<QString, Configuration::MaxSlots>& systemSizeCaptions();
// The numbering option captions, index = ExtDigits.
const std::array<QString, 2>& numberingCaptions();

}  // namespace keelwise
