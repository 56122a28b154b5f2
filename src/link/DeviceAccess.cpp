/*
 * Compares a device node's owner, group and mode with the process's identity to choose the advice
 * for a denied opening.
 */
#include "link/DeviceAccess.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace keelwise {

namespace {
bool readWrite(mode_t mode, mode_t read, mode_t write)
{
    return (mode & read) != 0 && (mode & write) != 0;
}
}  // namespace

DeviceUser DeviceUser::current()
{
    DeviceUser user{::geteuid(), {::getegid()}};
    // A size of 0 only asks for the number of groups, which sizes the buffer below.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const int got = ::getgroups(count, groups.data());
        // On failure the effective group, entered above, remains.
        if (got > 0)
            user.groups.insert(user.groups.end(), groups.begin(), groups.begin() + got);
    }
    return user;
}

AccessAdvice accessAdvice(const NodeAccess& node, const DeviceUser& user)
{
    const bool groupMayOpen = readWrite(node.mode, S_IRGRP, S_IWGRP);
    const bool ownerMayOpen = readWrite(node.mode, S_IRUSR, S_IWUSR);
    const bool othersMayOpen = readWrite(node.mode, S_IROTH, S_IWOTH);
    const bool member = std::find(user.groups.begin(), user.groups.end(), node.group) != user.groups.end();
    if (user.user != node.owner && !member && groupMayOpen)
        return AccessAdvice::JoinGroup;
    // Another user's node with mode 0600 gives OwnerOnly; with 0660 and a user already in the
    // group, neither test holds.
    if (user.user != node.owner && ownerMayOpen && !groupMayOpen && !othersMayOpen)
        return AccessAdvice::OwnerOnly;
    return AccessAdvice::AskAdministrator;
}

}  // namespace keelwise
