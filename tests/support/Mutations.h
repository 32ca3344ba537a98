#pragma once

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Seeded mutations of a valid sample, for parsers fed from outside: flipped bits, bytes set to edge values,
// stretches cut, repeated or moved, the end cut off. The same seed gives the same inputs, so a failure names its
// case and comes back on every run.
inline platform::Data mutate(const platform::Data& sample, std::mt19937_64& rng) {
    platform::Data d = sample;
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    static const uint8_t edges[] = {0x00, 0x01, 0x7f, 0x80, 0xff, '"', '<', '>', '{', '[', '\\', '-', '9'};
    int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 7) {
        case 0:
            if (!d.empty()) d[pick(d.size())] ^= uint8_t(1u << (rng() % 8));
            break;
        case 1:
            if (!d.empty()) d[pick(d.size())] = edges[pick(sizeof edges)];
            break;
        case 2: // a stretch removed
            if (!d.empty()) {
                size_t at = pick(d.size()), n = std::min(d.size() - at, 1 + pick(16));
                d.erase(d.begin() + long(at), d.begin() + long(at + n));
            }
            break;
        case 3: // a stretch repeated
            if (!d.empty() && d.size() < (1u << 20)) {
                size_t at = pick(d.size()), n = std::min(d.size() - at, 1 + pick(64));
                platform::Data stretch(d.begin() + long(at), d.begin() + long(at + n));
                d.insert(d.begin() + long(pick(d.size())), stretch.begin(), stretch.end());
            }
            break;
        case 4: // the end cut off
            d.resize(pick(d.size() + 1));
            break;
        case 5: // a random byte inserted
            d.insert(d.begin() + long(pick(d.size() + 1)), uint8_t(rng()));
            break;
        default: // a 32-bit field set to an edge value
            if (d.size() >= 4) {
                size_t at = pick(d.size() - 3);
                uint32_t value = (rng() % 2) ? 0xFFFFFFFFu : 0x7FFFFFFFu;
                for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(value >> (8 * i));
            }
            break;
        }
    }
    return d;
}

// Calls use with count mutations of the samples (taken in turn), seeded.
inline void forEachMutation(const std::vector<platform::Data>& samples, int count, uint64_t seed,
                            const std::function<void(const platform::Data&)>& use) {
    std::mt19937_64 rng(seed);
    for (int i = 0; i < count; ++i) use(mutate(samples[size_t(i) % samples.size()], rng));
}

// JSON replies mutated by their structure as well: one value of the sample (any depth) swapped for a value of
// another kind, a huge text, a text with NUL or with bytes that are not UTF-8, an empty or long list, a text that
// holds JSON itself; or a key dropped. The text is written here, so odd bytes reach the reader as they are.
namespace json_mutation {

inline void write(const platform::Value& v, std::string& out) {
    if (const auto* text = v.stringPtr()) {
        out += '"';
        for (char c : *text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c; // bytes that are not UTF-8 go out as they are
            }
        }
        out += '"';
    } else if (const auto* items = v.arrayPtr()) {
        out += '[';
        for (size_t i = 0; i < items->size(); ++i) {
            if (i) out += ',';
            write((*items)[i], out);
        }
        out += ']';
    } else if (const auto* entries = v.dictionaryPtr()) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : *entries) {
            if (!first) out += ',';
            first = false;
            write(platform::Value(key), out);
            out += ':';
            write(value, out);
        }
        out += '}';
    } else if (v.isNull()) {
        out += "null";
    } else if (const auto* flag = v.boolPtr()) {
        out += *flag ? "true" : "false";
    } else if (const auto* integer = v.integerPtr()) {
        out += std::to_string(*integer);
    } else if (const auto* real = v.realPtr()) {
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", *real);
        out += number;
    } else {
        out += "null";
    }
}

inline size_t countValues(const platform::Value& v) {
    size_t n = 1;
    if (const auto* items = v.arrayPtr())
        for (const auto& item : *items) n += countValues(item);
    if (const auto* entries = v.dictionaryPtr())
        for (const auto& entry : *entries) n += countValues(entry.second);
    return n;
}

inline platform::Value replacement(const platform::Value& old, std::mt19937_64& rng) {
    static const std::string_view oddTexts[] = {
        std::string_view("a\0b", 3),
        std::string_view("\0", 1),
        "\xff\xfe",
        "\xc0\x80",
        "\xed\xa0\x80",
        "\xf4\x90\x80\x80",
        "\xe4\xb8",
        "\x80\x80\x80",
        "浦发\xe9银行",
        "\xef\xbb\xbf"
        "600000",
        "\u202e"
        "00006",
    };
    switch (rng() % 16) {
    case 0: return platform::Value();
    case 1: return platform::Value(true);
    case 2: return platform::Value(int64_t(0));
    case 3: return platform::Value(int64_t(-1));
    case 4: return platform::Value(int64_t(9223372036854775807));
    case 5: return platform::Value(-1e308);
    case 6: return platform::Value("");
    case 7: return platform::Value(std::string(size_t(1) << (10 + rng() % 6), "9a浦\0"[rng() % 4]));
    case 8: return platform::Value(std::string(oddTexts[rng() % std::size(oddTexts)]));
    case 9: return platform::Value::dictionary();
    case 10: return platform::Value::array();
    case 11: return platform::Value::array({platform::Value::dictionary(), platform::Value("x"), platform::Value(3)});
    case 12: { // a list of many copies of what was there (a few of a large value)
        std::string text;
        write(old, text);
        platform::ValueArray many(text.size() > 1024 ? size_t(8) : size_t(100 + rng() % 1000), old);
        return platform::Value(std::move(many));
    }
    case 13: { // the value as JSON text
        std::string text;
        write(old, text);
        return platform::Value(text);
    }
    case 14: { // the value deep inside lists
        platform::Value deep = old;
        for (int i = 0; i < 64; ++i) deep = platform::Value::array({deep});
        return deep;
    }
    default: // a number as text, a text as a number
        if (const auto* text = old.stringPtr()) return platform::Value(double(text->size()) / 3);
        return platform::Value(old.description());
    }
}

// A copy of v with its value number target (pre-order) changed; a key dropped now and then.
inline platform::Value mutateAt(const platform::Value& v, size_t target, size_t& index, std::mt19937_64& rng) {
    if (index++ == target) return replacement(v, rng);
    if (const auto* items = v.arrayPtr()) {
        platform::ValueArray out;
        for (const auto& item : *items) out.push_back(mutateAt(item, target, index, rng));
        return platform::Value(std::move(out));
    }
    if (const auto* entries = v.dictionaryPtr()) {
        platform::ValueDictionary out;
        for (const auto& [key, value] : *entries) {
            const size_t at = index;
            platform::Value changed = mutateAt(value, target, index, rng);
            if (at == target && rng() % 4 == 0) continue; // the key gone rather than changed
            out.emplace(key, std::move(changed));
        }
        return platform::Value(std::move(out));
    }
    return v;
}

} // namespace json_mutation

// One mutation of a JSON sample: one or two structural changes, then at times the bytes mutated or the end cut.
inline platform::Data mutateJson(const platform::Value& sample, std::mt19937_64& rng) {
    platform::Value v = sample;
    const int changes = 1 + int(rng() % 2);
    for (int c = 0; c < changes; ++c) {
        size_t index = 0;
        v = json_mutation::mutateAt(v, size_t(rng() % json_mutation::countValues(v)), index, rng);
    }
    std::string text;
    json_mutation::write(v, text);
    platform::Data bytes(text.begin(), text.end());
    switch (rng() % 6) {
    case 0: return mutate(bytes, rng);
    case 1: bytes.resize(size_t(rng() % (bytes.size() + 1))); return bytes;
    default: return bytes;
    }
}

// Calls use with count mutations of the JSON samples (taken in turn), seeded: half by structure, half by bytes of
// the sample's text, and the sample itself once first.
inline void forEachJsonMutation(const std::vector<std::string>& samples, int count, uint64_t seed,
                                const std::function<void(const platform::Data&)>& use) {
    std::mt19937_64 rng(seed);
    std::vector<platform::Value> parsed;
    for (const auto& text : samples) {
        auto value = platform::json::parse(text);
        parsed.push_back(value.ok() ? *value : platform::Value(text));
        use(platform::Data(text.begin(), text.end()));
    }
    for (int i = 0; i < count; ++i) {
        const size_t at = size_t(i) % samples.size();
        if (i % 2 == 0)
            use(mutateJson(parsed[at], rng));
        else
            use(mutate(platform::Data(samples[at].begin(), samples[at].end()), rng));
    }
}

// What the app keeps: every file under the app's home with its bytes, and the stored user defaults (by value: their
// file is written behind them and is left out). The picture cache is left out too: a screen's pictures arrive from
// the station while the replies are read, whatever the replies say. So are the files in leftOut (full paths).
inline std::map<std::string, platform::Value> storesNow(const std::set<std::string>& leftOut = {}) {
    std::map<std::string, platform::Value> kept;
    auto& defaults = platform::UserDefaults::standard();
    const std::string defaultsFile = platform::UserDefaults::kFileName;
    const std::string pictures = platform::AppHome::caches() + "/ImageCache";
    std::vector<std::string> folders = {platform::AppHome::root()};
    while (!folders.empty()) {
        const std::string folder = folders.back();
        folders.pop_back();
        auto names = platform::files::contentsOfDirectory(folder);
        if (!names) continue;
        for (const auto& name : *names) {
            const std::string path = folder + "/" + name;
            if (path == defaults.path() || name.starts_with("." + defaultsFile) || leftOut.count(path)) continue;
            if (platform::files::isDirectory(path)) {
                if (path != pictures) folders.push_back(path);
            } else if (auto bytes = platform::files::readFile(path)) {
                kept[path] = platform::Value(*bytes);
            }
        }
    }
    for (const auto& key : defaults.storedKeys())
        kept["defaults:" + key] = defaults.object(key).value_or(platform::Value());
    return kept;
}

// The files and defaults that differ between two views of the stores, for a failure message.
inline std::string changedStores(const std::map<std::string, platform::Value>& before,
                                 const std::map<std::string, platform::Value>& after) {
    std::string changed;
    for (const auto& [name, value] : after) {
        auto it = before.find(name);
        if (it == before.end() || it->second != value) changed += " " + name;
    }
    for (const auto& [name, value] : before)
        if (!after.count(name)) changed += " -" + name;
    return changed;
}

// One reader of replies from outside: its name, realistic sample replies (JSON texts) and how it reads one.
struct ReplyReader {
    std::string name;
    std::vector<std::string> samples;
    std::function<void(const platform::Data&)> read;
};

// A reader that hands each input to a fresh reply's body reader, as the request library does.
template <class Reply>
ReplyReader bodyReader(std::vector<std::string> samples) {
    return {Reply::staticClassName(), std::move(samples), [](const platform::Data& bytes) {
                auto reply = Reply::create();
                reply->unpackBodyWithNSData(bytes, 0);
            }};
}

// Each reader reads its samples and count seeded mutations of them (structure and bytes), and nothing the app
// keeps changes while they are read: a reader that refuses a reply leaves every store as it was.
inline void readEveryMutation(const std::vector<ReplyReader>& readers, int count, uint64_t seed,
                              const std::set<std::string>& leftOut = {}) {
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        const auto before = storesNow(leftOut);
        int json = 0; // inputs that are still JSON, so the reader goes past its first check
        forEachJsonMutation(reader.samples, count, seed, [&](const platform::Data& input) {
            // Only a count: accepting builds no values, so the check costs little beside the reader's own parse.
            if (nlohmann::json::accept(input.begin(), input.end())) ++json;
            reader.read(input);
        });
        EXPECT_GT(json, count / 4) << "the mutations are JSON too seldom to reach the reader's fields";
        EXPECT_EQ(changedStores(before, storesNow(leftOut)), "") << reader.name << " changed what the app keeps";
    }
}

} // namespace testsupport
