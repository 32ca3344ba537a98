#include "platform/graphics/AttributedString.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
bool keyBefore(const AttributeDictionary::Entry& entry, std::string_view key) { return entry.first < key; }
} // namespace

const std::vector<AttributeDictionary::Entry>& AttributeDictionary::entries() const {
    static const std::vector<Entry> none;
    return entries_ ? *entries_ : none;
}

std::vector<AttributeDictionary::Entry>& AttributeDictionary::ownEntries() {
    if (!entries_)
        entries_ = std::make_shared<std::vector<Entry>>();
    else if (entries_.use_count() > 1) {
        // Room for the key that the change most likely adds.
        auto own = std::make_shared<std::vector<Entry>>();
        own->reserve(entries_->size() + 1);
        own->assign(entries_->begin(), entries_->end());
        entries_ = std::move(own);
    }
    return *entries_;
}

AttributeDictionary::const_iterator AttributeDictionary::find(std::string_view key) const {
    const auto& all = entries();
    // A style carries a handful of keys: a scan beats a search.
    if (all.size() <= 8) {
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it->first.size() == key.size() && it->first == key) return it;
        return all.end();
    }
    const auto it = std::lower_bound(all.begin(), all.end(), key, keyBefore);
    return it != all.end() && it->first == key ? it : all.end();
}

const Value& AttributeDictionary::at(std::string_view key) const {
    const auto it = find(key);
    if (it == end()) throw std::out_of_range("no attribute " + std::string(key));
    return it->second;
}

Value& AttributeDictionary::operator[](std::string_view key) {
    auto& all = ownEntries();
    auto it = std::lower_bound(all.begin(), all.end(), key, keyBefore);
    if (it == all.end() || it->first != key) it = all.insert(it, Entry{std::string(key), Value()});
    return it->second;
}

bool AttributeDictionary::erase(std::string_view key) {
    const auto at = find(key);
    if (at == end()) return false;
    // The place before the entries may be copied away from under the iterator.
    const auto place = at - begin();
    auto& all = ownEntries();
    all.erase(all.begin() + place);
    return true;
}

void TextAttributes::merge(const TextAttributes& o) {
    if (o.font) font = o.font;
    if (o.foregroundColor) foregroundColor = o.foregroundColor;
    if (o.backgroundColor) backgroundColor = o.backgroundColor;
    if (o.paragraphStyle) paragraphStyle = o.paragraphStyle;
    if (o.strokeColor) strokeColor = o.strokeColor;
    if (o.strokeWidth) strokeWidth = o.strokeWidth;
    if (o.underlineStyle) underlineStyle = o.underlineStyle;
    if (o.underlineColor) underlineColor = o.underlineColor;
    if (o.kern) kern = o.kern;
    if (extra.empty())
        extra = o.extra;
    else
        for (const auto& [k, v] : o.extra) extra.set(k, v);
}

bool TextAttributes::empty() const { return *this == TextAttributes{}; }

AttributedString::AttributedString(std::string text, TextAttributes attributes) { append(text, attributes); }

Font AttributedString::defaultFont() { return *Font::named("Helvetica", 12); }

void AttributedString::append(const std::string& text, const TextAttributes& attributes) {
    size_t n = text::length(text);
    if (n == 0) return;
    text_ += text;
    appendRun({length_, n}, attributes);
    length_ += n;
}

void AttributedString::append(const AttributedString& other) {
    text_ += other.text_;
    for (const Run& r : other.runs_) appendRun({length_ + r.range.location, r.range.length}, r.attributes);
    length_ += other.length_;
}

// The runs before are already merged, so only the last one can take the new stretch: appending stays linear.
void AttributedString::appendRun(text::Range range, const TextAttributes& attributes) {
    if (!runs_.empty() && runs_.back().attributes == attributes)
        runs_.back().range.length += range.length;
    else
        runs_.push_back({range, attributes});
}

namespace {
// Splits the runs so that `at` falls on a run boundary.
void splitAt(std::vector<AttributedString::Run>& runs, size_t at) {
    for (size_t i = 0; i < runs.size(); ++i) {
        auto& r = runs[i];
        if (at > r.range.location && at < r.range.location + r.range.length) {
            AttributedString::Run tail{{at, r.range.location + r.range.length - at}, r.attributes};
            r.range.length = at - r.range.location;
            runs.insert(runs.begin() + long(i) + 1, tail);
            return;
        }
    }
}

text::Range clamp(text::Range range, size_t length) {
    size_t start = std::min(range.location, length);
    size_t end = std::min(length, start + std::min(range.length, length - start));
    return {start, end - start};
}
} // namespace

void AttributedString::setAttributes(const TextAttributes& attributes, text::Range range) {
    range = clamp(range, length_);
    if (range.length == 0) return;
    splitAt(runs_, range.location);
    splitAt(runs_, range.location + range.length);
    for (Run& r : runs_)
        if (r.range.location >= range.location && r.range.location < range.location + range.length)
            r.attributes = attributes;
    normalize();
}

void AttributedString::addAttributes(const TextAttributes& attributes, text::Range range) {
    range = clamp(range, length_);
    if (range.length == 0) return;
    splitAt(runs_, range.location);
    splitAt(runs_, range.location + range.length);
    for (Run& r : runs_)
        if (r.range.location >= range.location && r.range.location < range.location + range.length)
            r.attributes.merge(attributes);
    normalize();
}

const TextAttributes& AttributedString::attributesAt(size_t index, text::Range* effectiveRange) const {
    for (const Run& r : runs_) {
        if (index >= r.range.location && index < r.range.location + r.range.length) {
            if (effectiveRange) *effectiveRange = r.range;
            return r.attributes;
        }
    }
    static const TextAttributes none;
    if (effectiveRange) *effectiveRange = {index, 0};
    return none;
}

AttributedString AttributedString::substring(text::Range range) const {
    range = clamp(range, length_);
    AttributedString out;
    size_t end = range.location + range.length;
    for (const Run& r : runs_) {
        size_t s = std::max(r.range.location, range.location);
        size_t e = std::min(r.range.location + r.range.length, end);
        if (s < e) out.append(text::substring(text_, s, e - s), r.attributes);
    }
    return out;
}

void AttributedString::normalize() {
    std::vector<Run> merged;
    for (Run& r : runs_) {
        if (r.range.length == 0) continue;
        if (!merged.empty() && merged.back().attributes == r.attributes)
            merged.back().range.length += r.range.length;
        else
            merged.push_back(std::move(r));
    }
    runs_ = std::move(merged);
}

} // namespace platform
