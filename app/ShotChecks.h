#pragma once

#include "platform/graphics/Geometry.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}

namespace app {

// What a person would stop at on a settled screen, found from the view tree and the pixels of its shot: unreadable
// text, cut or overlapping text, text and controls under the notch or the home indicator, pictures whose load failed,
// controls out of reach.

// The checks by name, as findings and exception rules give them.
namespace shot_check {
inline constexpr const char* kContrast = "contrast";
inline constexpr const char* kCut = "cut";
inline constexpr const char* kSafeArea = "safe-area";
inline constexpr const char* kOverlap = "overlap";
inline constexpr const char* kPicture = "picture";
inline constexpr const char* kOffScreen = "off-screen";
// Below this a text does not stand out from what is behind it (the accessibility guidelines' ratio for large text).
inline constexpr double kMinimumContrast = 3;
} // namespace shot_check

struct ShotFinding {
    std::string check;
    // The view's class; a toolkit view (a label, a button) also names the app's view it is part of ("UILabel in
    // NUV_MeCell").
    std::string viewClass;
    std::string text;     // the text, or the picture's address
    platform::Rect frame; // on the screen, in points
    std::string figure;   // what was measured ("1.04:1", "cut by 12 pt", "HTTP 404")
};

// One finding silenced for one view: the check, the view's class (its own, a base's, or the app's view it is part
// of), optionally the text, and why.
struct ShotCheckRule {
    std::string check;
    std::string viewClass;
    std::optional<std::string> text;
    std::string reason;
};

struct ShotCheckRules {
    std::vector<ShotCheckRule> rules;
    std::string error; // the first bad line, named
    bool ok() const { return error.empty(); }
};

// Reads the rules, one a line: CHECK CLASS ["TEXT"] -- REASON. Blank lines and lines starting with '#' are
// comments. A rule without a reason, of an unknown check or without a class is an error.
ShotCheckRules parseShotCheckRules(const std::string& text);

// Examines the screen as it is now, drawn as `shot` (the whole screen at the screen's scale, as snapshotScreen
// makes it). Reads the view tree and the pixels only: the screen and the shot stay as they are. Findings a rule
// silences are left out.
std::vector<ShotFinding> checkShot(const platform::Image& shot, const std::vector<ShotCheckRule>& rules = {});

// The finding as one line of tab-separated fields: the PNG's name, the check, the class, the text, the frame as
// x,y,w,h and the figure (tabs and line ends in a text become blanks).
std::string findingLine(const std::string& png, const ShotFinding& finding);

// Where a run's findings go: each finding's line, after "check: ", to the run's output, and the line to "checks.txt"
// in the shots folder, made empty at the run's first shot so that a clean run shows as an empty file.
class ShotCheckLog {
public:
    static constexpr const char* kFileName = "checks.txt";

    ShotCheckLog(std::string shotsFolder, std::vector<ShotCheckRule> rules, std::ostream& out);
    // Checks the screen that `shot` shows, saved as `png`. False when checks.txt cannot be written.
    bool examine(const platform::Image& shot, const std::string& png);

private:
    std::string path_;
    std::vector<ShotCheckRule> rules_;
    std::ostream& out_;
    bool started_ = false;
};

} // namespace app
