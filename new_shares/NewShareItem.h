#pragma once

#include <string>

// The fields of a day's new-share record that the new-share pop-up shows.
struct NewShareItem {
    std::string zqmc; // name
    std::string zqdm; // code
    std::string fxjg; // issue price, as the server sends it (text)
};
