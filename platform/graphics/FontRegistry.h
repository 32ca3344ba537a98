#pragma once

#include "platform/graphics/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Maps the font names the app uses to installed faces. There is no closest-match guessing: a name that is not
// registered gives no font, which the app's fallbacks (system font, another name) depend on.
//
// Built in: the PingFang SC family, Hiragino Sans GB and the system font are drawn by the installed CJK face
// (Noto Sans CJK SC); Helvetica and Helvetica Neue by DejaVu Sans with the CJK face for the characters it
// lacks. The system font is named ".SFUIText" (bold ".SFUIText-Semibold") in the family ".SF UI Text".
// One per process, not per launch: the installed faces are no app state; guarded.
class FontRegistry {
public:
    struct Entry {
        std::string name;   // "PingFangSC-Medium"
        std::string family; // "PingFang SC"
        bool bold = false;  // the face counts as bold for family-and-traits lookups
        bool italic = false;
        FontFace face;
    };

    static std::optional<Font> font(const std::string& name, double size);
    static std::optional<Font> font(const std::string& family, bool bold, bool italic, double size);
    static Font systemFont(double size, bool bold);

    // Adds a name (or replaces the entry of that name), e.g. for a face a skin ships.
    static void registerFont(Entry entry);
    static bool isRegistered(const std::string& name);
    static std::vector<std::string> familyNames();
    static std::vector<std::string> fontNames(const std::string& family);
};

} // namespace platform
