// What to advise a user who may not open a serial device node, from the
// node's owner, group and mode and the user's own groups.
#include "link/DeviceAccess.h"
#include "link/LinkMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace keelwise {
namespace {

// Fixed ids, passed in as arguments, keep the table independent of the account that runs the
// tests.
constexpr uid_t Root = 0;
constexpr uid_t Me = 1000;
constexpr gid_t RootGroup = 0;
constexpr gid_t Dialout = 20;
constexpr gid_t MyGroup = 1000;

TEST(DeviceAccess, AdviceFollowsTheBitsTheSystemChecksForTheUser)
{
    // A node is given as owner, group and octal mode, with one digit each for owner, group and
    // others; 6 is read and write. The system uses one digit only: the owner's if the user owns
    // the node, else the group's for a member, else that of the others. It does not fall back to a
    // more generous one.
    const struct {
        const char* name;
        NodeAccess node;
        DeviceUser user;
        AccessAdvice advice;
    } cases[] = {
        {"group may open, not a member", {Root, Dialout, 0660}, {Me, {MyGroup}}, AccessAdvice::JoinGroup},
        {"group may open, read-only for others", {Root, Dialout, 0664}, {Me, {MyGroup}}, AccessAdvice::JoinGroup},
        {"owner only", {Root, RootGroup, 0600}, {Me, {MyGroup}}, AccessAdvice::OwnerOnly},
        {"owner only, group may read", {Root, Dialout, 0640}, {Me, {MyGroup}}, AccessAdvice::OwnerOnly},
        {"owner only, a member", {Root, Dialout, 0600}, {Me, {MyGroup, Dialout}}, AccessAdvice::OwnerOnly},
        {"a member whose group may open", {Root, Dialout, 0660}, {Me, {MyGroup, Dialout}},
         AccessAdvice::AskAdministrator},
        {"no one may open", {Root, Dialout, 0000}, {Me, {MyGroup}}, AccessAdvice::AskAdministrator},
        {"own node closed to its owner", {Me, Dialout, 0060}, {Me, {MyGroup}}, AccessAdvice::AskAdministrator},
        {"a member, others may open", {Root, Dialout, 0606}, {Me, {MyGroup, Dialout}},
         AccessAdvice::AskAdministrator},
    };
    // With 0660 a non-member meets the last digit, 0, and joining the group would give 6, hence
    // JoinGroup. With 0640 the group may only read, so joining would not help. With 0060 on the
    // user's own node the owner digit 0 decides, although the group digit is 6.
    for (const auto& c : cases)
        EXPECT_EQ(accessAdvice(c.node, c.user), c.advice) << c.name;
}

TEST(DeviceAccess, TheCurrentUserHasItsOwnGroup)
{
    const DeviceUser user = DeviceUser::current();
    // Opening a file is judged by the effective ids, not the real ones. The effective group is
    // looked for explicitly because getgroups is not bound to list it.
    EXPECT_EQ(user.user, geteuid());
    EXPECT_NE(std::find(user.groups.begin(), user.groups.end(), getegid()), user.groups.end());
}

TEST(DeviceAccess, MessagesGiveOnlyTheAdviceThatHelps)
{
    const QString group = permissionDeniedMessage(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("dialout")).text;
    EXPECT_TRUE(group.contains(QStringLiteral("sudo usermod -aG dialout $USER"))) << group.toStdString();

    const QString owner = ownerOnlyDeviceMessage(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("root")).text;
    EXPECT_TRUE(owner.startsWith(QStringLiteral("You may not use the serial device /dev/ttyUSB0 (permission denied).")))
        << owner.toStdString();
    EXPECT_TRUE(owner.contains(QStringLiteral("belongs to the user \"root\", and only its owner may open it")))
        << owner.toStdString();
    // Joining a group does not help when only the owner may open the node, so the command must not
    // appear here.
    EXPECT_FALSE(owner.contains(QStringLiteral("usermod"))) << owner.toStdString();

    // An empty group name means that there is no group worth joining, and the message turns to the
    // administrator instead.
    const QString nobody = permissionDeniedMessage(QStringLiteral("/dev/ttyUSB0"), {}).text;
    EXPECT_TRUE(nobody.contains(QStringLiteral("Ask the computer's administrator"))) << nobody.toStdString();
    EXPECT_FALSE(nobody.contains(QStringLiteral("usermod"))) << nobody.toStdString();
}

}  // namespace
}  // namespace keelwise
