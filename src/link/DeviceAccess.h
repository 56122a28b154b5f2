#pragma once

#include <sys/types.h>
#include <vector>

namespace keelwise {

// A device node's owner, group and permission bits.
struct NodeAccess {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

// The user asking: the effective user and every group the process has.
struct DeviceUser {
    uid_t user = 0;
    std::vector<gid_t> groups;

    static DeviceUser current();
};

// What can give a user read and write access to a node they may not open.
enum class AccessAdvice {
    JoinGroup,         // the node's group may open it and the user is not in it
    OwnerOnly,         // only the node's owner may open it
    AskAdministrator,  // nothing the user can do alone
};

// The system checks the owner's bits for the owner, else the group's for a
// member, else the others': joining the group helps only someone who is
// neither the owner nor a member, and only when the group may open it.
AccessAdvice accessAdvice(const NodeAccess& node, const DeviceUser& user);

}  // namespace keelwise
