#include "app/Tour.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace app {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// "X,Y" in points, both numbers.
bool parsePoint(const std::string& text, double& x, double& y) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%lf , %lf %c", &x, &y, &tail) == 2;
}

// "+DX,+DY" or with minus signs: each number starts with its sign.
bool isSignedOffset(const std::string& text) {
    const auto comma = text.find(',');
    auto signedAt = [&](size_t i) { return i < text.size() && (text[i] == '+' || text[i] == '-'); };
    return comma != std::string::npos && signedAt(0) && signedAt(comma + 1);
}

// A finite number: "nan" and "inf" read as numbers but are no count of seconds or tabs.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

// "X,Y WORD": a point, then one word after the last blank.
bool parsePointAndWord(const std::string& text, double& x, double& y, std::string& word) {
    const auto cut = text.find_last_of(" \t");
    if (cut == std::string::npos) return false;
    word = text.substr(cut + 1);
    return parsePoint(trimmed(text.substr(0, cut)), x, y) && std::isfinite(x) && std::isfinite(y);
}

// "X,Y DX,DY": two pairs of finite numbers.
bool parseTwoPoints(const std::string& text, double& x, double& y, double& dx, double& dy) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%lf , %lf %lf , %lf %c", &x, &y, &dx, &dy, &tail) == 4 && std::isfinite(x) &&
           std::isfinite(y) && std::isfinite(dx) && std::isfinite(dy);
}

bool parseDirection(const std::string& word, TourStep::Direction& out) {
    using Direction = TourStep::Direction;
    const std::pair<const char*, Direction> names[] = {
        {"left", Direction::Left}, {"right", Direction::Right}, {"up", Direction::Up}, {"down", Direction::Down}};
    for (const auto& [name, direction] : names) {
        if (word == name) {
            out = direction;
            return true;
        }
    }
    return false;
}

// A shot's name becomes a file name: letters, digits, '-', '_' and '.', no leading dot.
bool isFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
    }
    return true;
}

// "TEXT [@N] [+DX,+DY]": a view by its text, the nth from the top, a point that far from its centre. An empty text
// on success means the whole was no text (a lone offset).
std::string parseTextTarget(std::string text, std::string& out, int& nth, double& dx, double& dy) {
    // "TEXT +DX,+DY": that far from the text's centre (both signs written), where no text is to aim at.
    const auto last = text.find_last_of(" \t");
    if (last != std::string::npos && isSignedOffset(text.substr(last + 1))) {
        if (!parsePoint(text.substr(last + 1), dx, dy) || !std::isfinite(dx) || !std::isfinite(dy))
            return "+DX,+DY needs two numbers";
        text = trimmed(text.substr(0, last));
    }
    // "TEXT @N": the nth view showing the text, counted from the top of the screen.
    const auto at = text.rfind(" @");
    double n = 0;
    if (at != std::string::npos && parseNumber(text.substr(at + 2), n)) {
        if (n < 1 || n > std::numeric_limits<int>::max() || n != int(n)) return "@N needs N from 1";
        text = trimmed(text.substr(0, at));
        nth = int(n);
    }
    out = text;
    return {};
}

} // namespace

ParsedTour parseTour(const std::string& text) {
    ParsedTour tour;
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Steps are read as C texts further on, which would end at the NUL and drop the rest unseen.
        if (line.find('\0') != std::string::npos) {
            tour.error = "line " + std::to_string(number) + ": a NUL character";
            return tour;
        }
        // A '#' opens a comment at the start of the line or after a blank, so a text may still hold one ("A#1").
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.resize(hash);
                break;
            }
        }
        line = trimmed(line);
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const auto space = line.find_first_of(" \t");
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space));
        TourStep step{};
        step.line = number;
        auto bad = [&](const std::string& why) {
            tour.error = "line " + std::to_string(number) + ": " + why + " (" + line + ")";
            return tour;
        };
        if (word == "tap") {
            if (rest.empty()) return bad("tap needs a text or a point X,Y");
            double row = 0;
            if (parsePoint(rest, step.x, step.y)) {
                step.kind = TourStep::Kind::TapPoint;
            } else if (rest.rfind("row ", 0) == 0 && parseNumber(trimmed(rest.substr(4)), row)) {
                if (row < 1 || row > std::numeric_limits<int>::max() || row != int(row))
                    return bad("tap row N needs N from 1");
                step.kind = TourStep::Kind::TapRow;
                step.nth = int(row);
            } else if (rest.rfind("outside ", 0) == 0) {
                step.kind = TourStep::Kind::TapOutside;
                double dx = 0, dy = 0;
                if (auto wrong = parseTextTarget(trimmed(rest.substr(8)), step.text, step.nth, dx, dy); !wrong.empty())
                    return bad("tap outside TEXT " + wrong);
                if (dx != 0 || dy != 0) return bad("tap outside TEXT takes no +DX,+DY");
                double x = 0, y = 0;
                if (step.text.empty() || parsePoint(step.text, x, y))
                    return bad("tap outside needs the text of the pop-up");
            } else {
                step.kind = TourStep::Kind::TapText;
                if (auto wrong = parseTextTarget(rest, step.text, step.nth, step.offsetX, step.offsetY); !wrong.empty())
                    return bad("tap TEXT " + wrong);
            }
        } else if (word == "tab") {
            double n = 0;
            if (!parseNumber(rest, n) || n < 1 || n > std::numeric_limits<int>::max() || n != int(n))
                return bad("tab needs a tab number from 1");
            step.kind = TourStep::Kind::Tab;
            step.tab = int(n);
        } else if (word == "type") {
            if (rest.empty()) return bad("type needs a text");
            step.kind = TourStep::Kind::Type;
            step.text = rest;
        } else if (word == "back") {
            if (!rest.empty()) return bad("back takes nothing");
            step.kind = TourStep::Kind::Back;
        } else if (word == "wait") {
            if (!parseNumber(rest, step.seconds) || step.seconds < 0 || step.seconds > 600)
                return bad("wait needs seconds from 0 to 600");
            step.kind = TourStep::Kind::Wait;
        } else if (word == "swipe") {
            std::string direction;
            if (!parsePointAndWord(rest, step.x, step.y, direction) || !parseDirection(direction, step.direction))
                return bad("swipe needs a point X,Y and left, right, up or down");
            step.kind = TourStep::Kind::Swipe;
        } else if (word == "scroll") {
            // "X,Y DX,DY until TEXT": as often as it takes for the text to show.
            std::string distance = rest;
            if (const auto until = rest.find(" until "); until != std::string::npos) {
                distance = trimmed(rest.substr(0, until));
                step.text = trimmed(rest.substr(until + 7));
                if (step.text.empty()) return bad("scroll ... until needs a text");
            }
            if (!parseTwoPoints(distance, step.x, step.y, step.dx, step.dy) || (step.dx == 0 && step.dy == 0))
                return bad("scroll needs a point X,Y and a distance DX,DY that is not 0,0");
            step.kind = TourStep::Kind::Scroll;
        } else if (word == "hold") {
            std::string seconds;
            if (!parsePointAndWord(rest, step.x, step.y, seconds) || !parseNumber(seconds, step.seconds) ||
                step.seconds <= 0 || step.seconds > 600)
                return bad("hold needs a point X,Y and seconds above 0, at most 600");
            step.kind = TourStep::Kind::Hold;
        } else if (word == "drag" && rest.find(" to ") != std::string::npos) {
            // "FROM to TO [HOLD]": each end a point or a view by its text.
            const auto cut = rest.find(" to ");
            std::string from = trimmed(rest.substr(0, cut)), to = trimmed(rest.substr(cut + 4)), hold;
            const auto last = to.find_last_of(" \t");
            double seconds = 0;
            // The last word in seconds, when it is a number: a lone number is a rest without an end.
            const size_t word = last == std::string::npos ? 0 : last + 1;
            if (parseNumber(to.substr(word), seconds)) {
                hold = to.substr(word);
                to = word == 0 ? "" : trimmed(to.substr(0, last));
            }
            auto end = [&](const std::string& text, std::string& name, int& nth, double& x, double& y, double& dx,
                           double& dy) -> std::string {
                if (text.empty()) return "drag FROM to TO needs both ends";
                if (parsePoint(text, x, y)) return std::isfinite(x) && std::isfinite(y) ? "" : "drag needs numbers";
                if (auto wrong = parseTextTarget(text, name, nth, dx, dy); !wrong.empty()) return "drag TEXT " + wrong;
                return name.empty() ? "drag FROM to TO needs both ends" : "";
            };
            if (auto wrong = end(from, step.text, step.nth, step.x, step.y, step.offsetX, step.offsetY); !wrong.empty())
                return bad(wrong);
            if (auto wrong = end(to, step.toText, step.toNth, step.toX, step.toY, step.toOffsetX, step.toOffsetY);
                !wrong.empty())
                return bad(wrong);
            if (!hold.empty() && (!parseNumber(hold, step.seconds) || step.seconds < 0 || step.seconds > 600))
                return bad("drag's rest before moving needs seconds from 0 to 600");
            step.kind = TourStep::Kind::Drag;
        } else if (word == "drag") {
            // "X1,Y1 X2,Y2" with the rest in seconds as an optional third word.
            std::string points = rest, hold;
            const auto cut = rest.find_last_of(" \t");
            if (cut != std::string::npos && rest.substr(cut + 1).find(',') == std::string::npos) {
                points = trimmed(rest.substr(0, cut));
                hold = rest.substr(cut + 1);
            }
            if (!parseTwoPoints(points, step.x, step.y, step.toX, step.toY) ||
                (step.x == step.toX && step.y == step.toY))
                return bad("drag needs a point X1,Y1 and another point X2,Y2 to move to");
            if (!hold.empty() && (!parseNumber(hold, step.seconds) || step.seconds < 0 || step.seconds > 600))
                return bad("drag's rest before moving needs seconds from 0 to 600");
            step.kind = TourStep::Kind::Drag;
        } else if (word == "shot") {
            if (!isFileName(rest)) return bad("shot needs a name of letters, digits, '-', '_' or '.'");
            step.kind = TourStep::Kind::Shot;
            step.text = rest;
        } else if (word == "present") {
            const auto blank = rest.find_first_of(" \t");
            step.text = rest.substr(0, blank);
            step.argument = blank == std::string::npos ? "" : trimmed(rest.substr(blank));
            if (step.text.empty()) return bad("present needs a class name");
            if (step.argument.find_first_of(" \t") != std::string::npos)
                return bad("present takes a class name and at most one argument");
            step.kind = TourStep::Kind::Present;
        } else if (word == "open") {
            if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
                return bad("open needs an address without spaces");
            step.kind = TourStep::Kind::Open;
            step.text = rest;
        } else if (word == "push") {
            if (rest != "alert" && rest != "announcement" && rest != "stock" && rest != "web" && rest != "login")
                return bad("push needs alert, announcement, stock, web or login");
            step.kind = TourStep::Kind::Push;
            step.text = rest;
        } else if (word == "background" || word == "foreground" || word == "open-notification") {
            if (!rest.empty()) return bad(word + " takes nothing");
            step.kind = word == "background"   ? TourStep::Kind::Background
                        : word == "foreground" ? TourStep::Kind::Foreground
                                               : TourStep::Kind::OpenNotification;
        } else {
            return bad("unknown step " + word);
        }
        tour.steps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return tour;
}

void TextForms::addPair(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty() || a == b) return;
    auto add = [this](const std::string& from, const std::string& to) {
        for (auto [at, end] = others_.equal_range(from); at != end; ++at)
            if (at->second == to) return;
        others_.emplace(from, to);
    };
    add(a, b);
    add(b, a);
}

std::vector<std::string> TextForms::othersOf(const std::string& text) const {
    const size_t open = text.size() > 2 && text.back() == ')' ? text.rfind('(') : std::string::npos;
    const std::string base = open == std::string::npos || open == 0 ? text : text.substr(0, open);
    const std::string count = text.substr(base.size());
    std::vector<std::string> out;
    for (auto [at, end] = others_.equal_range(base); at != end; ++at) {
        std::string shown = at->second + count;
        if (shown != text && std::find(out.begin(), out.end(), shown) == out.end()) out.push_back(std::move(shown));
    }
    return out;
}

} // namespace app
