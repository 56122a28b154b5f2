/*
 * Checks how features and classes of service determine each other: which class a feature switched
 * by hand leads to, which class record supplies the features when a class is chosen, and which
 * class number a name means. The look-ups run on a fixture configuration, and the last test
 * appends two classes so that names become ambiguous.
 */
#include "model/BuiltinTables.h"
#include "model/ClassRules.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(ClassRules, AFeatureSwitchedByHandSelectsDisabledOrCustom)
{
    // Switching FeatureExtensionEnabled off gives Disabled and switching it on gives Custom. The
    // PA and recall rows give Custom whichever way they are switched.
    const struct {
        int feature;
        bool on;
        int expected;
    } cases[] = {
        {FeatureExtensionEnabled, false, ClassDisabled},
        {FeatureExtensionEnabled, true, ClassCustom},
        {FeaturePaAccess, false, ClassCustom},
        {FeatureRecallAccess, true, ClassCustom},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classAfterFeatureChange(c.feature, c.on), c.expected) << c.feature << " " << c.on;
}

TEST(ClassRules, ChoosingAClassCopiesItsFeaturesButCustomKeepsThem)
{
    // A null result means there is nothing to copy: Custom leaves the features as they are, and a
    // number below 0 or above LastClass has no record.
    const Configuration config = fixtures::newConfiguration();
    EXPECT_EQ(classToCopy(config, ClassCustom), nullptr);
    EXPECT_EQ(classToCopy(config, ClassOfficer), &config.Classes[ClassOfficer]);
    EXPECT_EQ(classToCopy(config, config.LastClass), &config.Classes[std::size_t(config.LastClass)]);
    EXPECT_EQ(classToCopy(config, config.LastClass + 1), nullptr);
    EXPECT_EQ(classToCopy(config, -1), nullptr);
}

TEST(ClassRules, ANameMeansTheCurrentClassThenAnExactThenAnyCaseMatch)
{
    Configuration config = fixtures::newConfiguration();
    ClassOfServiceRecord twin = config.Classes[ClassCrew];
    ASSERT_TRUE(config.appendClass(twin));  // class 7, also "Crew Class"
    ClassOfServiceRecord lower = config.Classes[ClassCrew];
    lower.Name.setText(QStringLiteral("crew class"));
    ASSERT_TRUE(config.appendClass(lower));  // class 8
    // With class 7 current its own name keeps 7, but with Officer current the same name finds the
    // lower-numbered ClassCrew. "CREW CLASS" matches nothing exactly, so the first match in any
    // case wins over class 8.
    const struct {
        const char* name;
        int current;
        std::optional<int> expected;
    } cases[] = {
        {"Crew Class", 7, 7},             // the twin the extension has stays
        {"Crew Class", ClassOfficer, ClassCrew},
        {"crew class", ClassCrew, 8},     // an exact match before one in any case
        {"CREW CLASS", ClassOfficer, ClassCrew},
        {"  Officer Class ", 0, ClassOfficer},
        {"Admiral Class", ClassCrew, std::nullopt},
        {"Crew Class", 40, ClassCrew},    // a stored class outside the list
    };
    for (const auto& c : cases)
        EXPECT_EQ(classNamed(config, QLatin1String(c.name), c.current), c.expected) << c.name << " " << c.current;
}
