#pragma once

#include <cstdint>
#include <string>

// How many messages of each type the current user has been shown, kept in the user defaults per type and user
// so a screen can tell new messages from a total. Types 1, 2, 3, 7 and 8 have their own key; every other type
// shares one.
class NUV_MessageNumManager {
public:
    static NUV_MessageNumManager& getInstance();

    // "<type key>-<user identifier>", either part "(null)" when missing.
    std::string keyOfMessageType(int64_t type) const;
    // 0 when nothing was stored for the type and the current user.
    int64_t readNumOfMessageCenterList(int64_t type) const;
    void saveNum(int64_t num, int64_t type);

private:
    NUV_MessageNumManager() = default;
};
