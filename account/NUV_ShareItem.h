#pragma once

#include <string>

// One target of the share panel: its title and the name of its icon among the app's images.
struct NUV_ShareItem {
    std::string title;
    std::string imageName;
};
