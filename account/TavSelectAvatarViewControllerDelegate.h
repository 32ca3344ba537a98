#pragma once

#include <string>

// Told which built-in avatar the picker's user chose (its image key, "avatar_1" to "avatar_16").
class TavSelectAvatarViewControllerDelegate {
public:
    virtual ~TavSelectAvatarViewControllerDelegate() = default;
    virtual void tavSelectAvatarViewControllerAt(const std::string& avatarKey) = 0;
};
