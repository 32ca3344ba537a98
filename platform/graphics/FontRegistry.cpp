/*
 * Turns a font name, or a family with traits, into a Font that carries the installed face to draw
 * with. One process-wide table holds the entries, filled with the built-in rows on first use and
 * extended by registration. Lookups copy an entry's values into the Font while they hold the
 * table's mutex, so replacing an entry later does not change fonts already handed out.
 */
#include "platform/graphics/FontRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace platform {

namespace {

const char* const kCjk = "Noto Sans CJK SC";
const char* const kLatinThenCjk = "DejaVu Sans, Noto Sans CJK SC";
const char* const kSystemName = ".SFUIText";
const char* const kBoldSystemName = ".SFUIText-Semibold";

// The helpers take no lock themselves: callers hold the mutex for as long as they use a returned
// entry pointer, because a replacement overwrites the entry in place.
struct Registry {
    std::mutex mutex;
    std::map<std::string, FontRegistry::Entry> byName;
    std::vector<std::string> order; // registration order, for family listings

    void add(FontRegistry::Entry e) {
        // A name joins the order only the first time, so replacing an entry keeps its place and
        // does not list it twice.
        if (byName.find(e.name) == byName.end()) order.push_back(e.name);
        byName[e.name] = std::move(e);
    }

    Registry() {
        struct Row {
            const char* name;
            const char* family;
            int weight;
            bool bold;
            bool italic;
            const char* faces;
        };
        const Row rows[] = {
            {kSystemName, ".SF UI Text", 400, false, false, kCjk},
            {kBoldSystemName, ".SF UI Text", 600, true, false, kCjk},
            {"PingFangSC-Regular", "PingFang SC", 400, false, false, kCjk},
            {"PingFangSC-Ultralight", "PingFang SC", 100, false, false, kCjk},
            {"PingFangSC-Thin", "PingFang SC", 200, false, false, kCjk},
            {"PingFangSC-Light", "PingFang SC", 300, false, false, kCjk},
            {"PingFangSC-Medium", "PingFang SC", 500, false, false, kCjk},
            {"PingFangSC-Semibold", "PingFang SC", 600, true, false, kCjk},
            {"HiraginoSansGB-W3", "Hiragino Sans GB", 400, false, false, kCjk},
            {"HiraginoSansGB-W6", "Hiragino Sans GB", 600, true, false, kCjk},
            {"Helvetica", "Helvetica", 400, false, false, kLatinThenCjk},
            {"Helvetica-Bold", "Helvetica", 700, true, false, kLatinThenCjk},
            {"Helvetica-Oblique", "Helvetica", 400, false, true, kLatinThenCjk},
            {"Helvetica-BoldOblique", "Helvetica", 700, true, true, kLatinThenCjk},
            {"Helvetica-Light", "Helvetica", 300, false, false, kLatinThenCjk},
            {"Helvetica-LightOblique", "Helvetica", 300, false, true, kLatinThenCjk},
            {"HelveticaNeue", "Helvetica Neue", 400, false, false, kLatinThenCjk},
            {"HelveticaNeue-Bold", "Helvetica Neue", 700, true, false, kLatinThenCjk},
            {"HelveticaNeue-Italic", "Helvetica Neue", 400, false, true, kLatinThenCjk},
            {"HelveticaNeue-BoldItalic", "Helvetica Neue", 700, true, true, kLatinThenCjk},
            {"HelveticaNeue-Light", "Helvetica Neue", 300, false, false, kLatinThenCjk},
            {"HelveticaNeue-LightItalic", "Helvetica Neue", 300, false, true, kLatinThenCjk},
            {"HelveticaNeue-Medium", "Helvetica Neue", 500, false, false, kLatinThenCjk},
            {"HelveticaNeue-MediumItalic", "Helvetica Neue", 500, false, true, kLatinThenCjk},
            {"HelveticaNeue-Thin", "Helvetica Neue", 200, false, false, kLatinThenCjk},
            {"HelveticaNeue-ThinItalic", "Helvetica Neue", 200, false, true, kLatinThenCjk},
            {"HelveticaNeue-UltraLight", "Helvetica Neue", 100, false, false, kLatinThenCjk},
            {"HelveticaNeue-UltraLightItalic", "Helvetica Neue", 100, false, true, kLatinThenCjk},
        };
        // Weight and the bold flag are independent: Medium at 500 is not bold, Semibold at 600 is.
        // The slant goes in twice, for lookups and for the face.
        for (const Row& r : rows) add({r.name, r.family, r.bold, r.italic, FontFace{r.faces, r.weight, r.italic}});
    }

    // The regular member of a family: not bold, not italic, closest to weight 400.
    const FontRegistry::Entry* regularOf(const std::string& family) { return bestOf(family, false, false); }

    // Scores each member of the family. PingFang SC has no bold italic: Semibold scores 10000 -
    // 100 = 9900 and Regular 0 - 300 = -300, so Semibold wins. With weights from 100 to 900 the
    // distance is at most 600, too little to outweigh a slant match.
    const FontRegistry::Entry* bestOf(const std::string& family, bool bold, bool italic) {
        const FontRegistry::Entry* best = nullptr;
        int bestScore = 0;
        for (const std::string& n : order) {
            const FontRegistry::Entry& e = byName[n];
            if (e.family != family) continue;
            // Matching boldness counts more than matching slant; among equals the weight nearest the plain
            // (400) or bold (700) weight wins.
            int score = (e.bold == bold ? 10000 : 0) + (e.italic == italic ? 1000 : 0) -
                        std::abs(e.face.weight - (bold ? 700 : 400));
            // Scores can be negative, so the first member is taken whatever its score. The strict
            // comparison leaves a tie with the member registered earlier.
            if (!best || score > bestScore) {
                best = &e;
                bestScore = score;
            }
        }
        return best;
    }
};

Registry& registry() {
    // Built on the first call. The language makes concurrent first calls wait, so the constructor
    // can add its rows without the mutex.
    static Registry r;
    return r;
}

} // namespace

std::optional<Font> FontRegistry::font(const std::string& name, double size) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    // An exact name wins; otherwise the text is tried as a family. "PingFang SC" is no built-in
    // entry's name, so it gives PingFangSC-Regular, and the Font reports that name.
    const Entry* e = it != r.byName.end() ? &it->second : r.regularOf(name);
    if (!e) return std::nullopt;
    return Font({}, e->name, e->family, size, e->bold, e->italic, e->face);
}

std::optional<Font> FontRegistry::font(const std::string& family, bool bold, bool italic, double size) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const Entry* e = r.bestOf(family, bold, italic);
    if (!e) return std::nullopt;
    return Font({}, e->name, e->family, size, e->bold, e->italic, e->face);
}

// Takes no lock because font() does and the mutex is not recursive. The dereference holds since
// the constructor registers both names, and registering can replace an entry but not drop it.
Font FontRegistry::systemFont(double size, bool bold) { return *font(bold ? kBoldSystemName : kSystemName, size); }

void FontRegistry::registerFont(Entry entry) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.add(std::move(entry));
}

bool FontRegistry::isRegistered(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.byName.count(name) > 0;
}

std::vector<std::string> FontRegistry::familyNames() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    // Families come out in the order in which their members first appear in the registration
    // order.
    for (const std::string& n : r.order) {
        const std::string& f = r.byName[n].family;
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

std::vector<std::string> FontRegistry::fontNames(const std::string& family) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (const std::string& n : r.order)
        if (r.byName[n].family == family) out.push_back(n);
    return out;
}

} // namespace platform
