/*
 * Checks what windows show for stored values, including values that no list contains, and how ship
 * notes and names are stored from what was typed. A PIN number without an entry shows an empty
 * name, a class outside the list shows as Custom, and an unknown group falls back to entry 0.
 */
#include "model/BuiltinTables.h"
#include "model/DisplayLookups.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(DisplayLookups, OutOfTableValuesShowNothingOrCustom)
{
    Configuration config;
    ProgramSettings settings;
    // The built-in tables supply seven classes, 0 to 6, so class 7 is the first one outside the
    // list.
    InitTables(config, settings);
    config.Pins[12].Name.setText(QStringLiteral("Chief Engineer"));
    config.Pins[255].Name.setText(QStringLiteral("Last"));
    EXPECT_EQ(pinNameShown(config, 12), QStringLiteral("Chief Engineer"));
    EXPECT_EQ(pinNameShown(config, 255), QStringLiteral("Last"));
    EXPECT_EQ(pinNameShown(config, 0), QString());
    EXPECT_EQ(pinNameShown(config, 256), QString());
    EXPECT_EQ(pinNameShown(config, -5), QString());

    EXPECT_EQ(classListIndexFor(config, ClassCrew), ClassCrew);
    EXPECT_EQ(classListIndexFor(config, 7), ClassCustom);
    EXPECT_EQ(classListIndexFor(config, -1), ClassCustom);
    EXPECT_EQ(classNames(config).size(), 7);
    EXPECT_EQ(classNames(config).at(ClassDisabled), QStringLiteral("Disabled"));

    EXPECT_EQ(groupListIndexFor(2), 2);
    EXPECT_EQ(groupListIndexFor(3), 0);
}

TEST(DisplayLookups, NotesAreStoredWithCrLfAndWithinTheField)
{
    Configuration config;
    // Line breaks change from LF to CR LF on storing and back on showing. The blanks at the end
    // vanish because the field cannot tell them from its padding.
    storeNotes(config, QStringLiteral("Deck 2\nBridge   "));
    EXPECT_EQ(config.System.ShipNotes.text(), QStringLiteral("Deck 2\r\nBridge"));
    EXPECT_EQ(shownNotes(config), QStringLiteral("Deck 2\nBridge"));
    // A line break takes two stored characters: 255 + 2 = 257, not 256.
    EXPECT_EQ(storedNotesLength(QString(255, QLatin1Char('x')) + QLatin1Char('\n')), 257);

    config.System.ShipName.setText(QStringLiteral("Argo"));
    EXPECT_EQ(notesCaption(config), QStringLiteral("Notes [Argo]"));
    storeShipName(config, QStringLiteral("Argo II   "));
    EXPECT_EQ(config.System.ShipName.text(), QStringLiteral("Argo II"));
}
