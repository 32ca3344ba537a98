#include "widgets/CHHTMLParser.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <strings.h>

namespace {

// Recover, no error or warning reports, no blank nodes, no network, compact text nodes.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOBLANKS |
                              HTML_PARSE_NONET | HTML_PARSE_COMPACT;
static_assert(kParseOptions == 67937);

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Fonts are engine state, not app state: one cache for the process, guarded for conversions on other threads.
class FontCache {
public:
    static FontCache& shared() {
        static FontCache cache;
        return cache;
    }
    std::optional<platform::Font> font(const std::string& family, unsigned traits, float size) {
        const std::string key = CHHTMLParser::fontKey(family, traits, size);
        std::lock_guard lock(mutex_);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        auto font = platform::Font::fromFamily(family, traits & CHHTMLParser::kBoldTrait,
                                               traits & CHHTMLParser::kItalicTrait, size);
        if (font) fonts_.emplace(key, *font);
        return font;
    }

private:
    std::mutex mutex_;
    std::map<std::string, platform::Font> fonts_;
};

std::optional<platform::Color> parseColor(const std::string& value) {
    unsigned char r = 0, g = 0, b = 0;
    float a = 1.0f;
    if (std::sscanf(value.c_str(), "#%2hhx%2hhx%2hhx", &r, &g, &b) == 3 ||
        std::sscanf(value.c_str(), "rgb(%hhu,%hhu,%hhu)", &r, &g, &b) == 3 ||
        std::sscanf(value.c_str(), "rgba(%hhu,%hhu,%hhu,%f)", &r, &g, &b, &a) >= 3) {
        return platform::Color::rgba(r / 255.0, g / 255.0, b / 255.0, a);
    }
    return std::nullopt;
}

double number(const std::string& value) { return std::strtod(value.c_str(), nullptr); }

// A scheme is a letter followed by letters, digits, "+", "-" or "." up to a colon.
bool hasScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string linkTarget(const std::string& value) {
    if (hasScheme(value)) return value;
    const bool phone = !value.empty() && std::string_view("+0123456789").find(value[0]) != std::string_view::npos;
    return (phone ? "tel://" : "http://") + value;
}

bool validUtf8(const unsigned char* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

size_t carriedSize(const std::string& name, const platform::Value& value) {
    const auto* text = value.stringPtr();
    return name.size() + (text ? text->size() : sizeof(double));
}

bool sameFontKeys(const platform::AttributeDictionary& a, const platform::AttributeDictionary& b) {
    // Still sharing the parent's keys: nothing changed.
    if (a == b) return true;
    for (const char* key : {"font", "size", "kFontStaits"}) {
        const auto x = a.find(key), y = b.find(key);
        if ((x == a.end()) != (y == b.end()) || (x != a.end() && x->second != y->second)) return false;
    }
    return true;
}

bool isBlock(std::string_view tag) {
    for (const char* block : {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "tr", "blockquote", "ul", "ol"})
        if (equalsIgnoringCase(tag, block)) return true;
    return false;
}

bool isScript(std::string_view tag) { return equalsIgnoringCase(tag, "script") || equalsIgnoringCase(tag, "style"); }

// The pixels of a "font-size: Npx" declaration in a style attribute; nothing without one.
std::optional<double> styleFontSize(const std::string& style) {
    std::string lower(style);
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.rfind("font-size");
    if (at == std::string::npos) return std::nullopt;
    size_t i = at + 9;
    while (i < lower.size() && (lower[i] == ' ' || lower[i] == ':')) ++i;
    char* end = nullptr;
    const double size = std::strtod(lower.c_str() + i, &end);
    if (end == lower.c_str() + i || size <= 0 || size > 1000) return std::nullopt;
    while (*end == ' ') ++end;
    if (std::string_view(end).substr(0, 2) != "px") return std::nullopt;
    return size;
}

CHHTMLParser& parserOf(void* context) { return *static_cast<CHHTMLParser*>(context); }

void onStartElement(void* context, const xmlChar* name, const xmlChar** attributes) {
    // Views into libxml2's strings, valid for this call; the vector is reused so an element costs no allocation.
    thread_local std::vector<CHHTMLParser::Attribute> pairs;
    pairs.clear();
    for (const xmlChar** a = attributes; a && a[0]; a += 2) {
        pairs.emplace_back(reinterpret_cast<const char*>(a[0]), a[1] ? reinterpret_cast<const char*>(a[1]) : "");
    }
    parserOf(context).elementStarted(reinterpret_cast<const char*>(name), pairs);
}

void onEndElement(void* context, const xmlChar* name) {
    parserOf(context).elementEnded(name ? reinterpret_cast<const char*>(name) : "");
}

void onCharacters(void* context, const xmlChar* bytes, int length) {
    parserOf(context).textFound(reinterpret_cast<const char*>(bytes), length);
}

void onEndDocument(void*) {}

void onError(void*, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace

CHHTMLParser::CHHTMLParser() = default;
CHHTMLParser::~CHHTMLParser() = default;

void CHHTMLParser::init() {
    // Only these events are handled. libxml2's default handlers build a document tree, which this reader never
    // makes: left in place, a processing instruction or a doctype would be added to a document that is not there.
    m_handler = std::make_unique<xmlSAXHandler>();
    m_handler->initialized = 1;
    m_handler->endDocument = onEndDocument;
    m_handler->startElement = onStartElement;
    m_handler->endElement = onEndElement;
    m_handler->characters = onCharacters;
    m_handler->error = onError;
    // The stack never grows past the depth bound: reserved once, its styles are never moved.
    m_style.reserve(kMaxDepth + 1);
}

std::string CHHTMLParser::fontKey(const std::string& family, unsigned traits, float size) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%c%c%g", (traits & kBoldTrait) ? 'B' : '-',
                  (traits & kItalicTrait) ? 'I' : '-', double(size));
    return family + suffix;
}

std::optional<platform::AttributedString> CHHTMLParser::parse(const std::string& html) {
    htmlParserCtxtPtr context =
        htmlCreatePushParserCtxt(m_handler.get(), this, html.data(), int(html.size()), nullptr, XML_CHAR_ENCODING_UTF8);
    if (!context) return std::nullopt;
    htmlCtxtUseOptions(context, kParseOptions);
    m_attributedString = {};
    Style initial;
    set(initial, "font", "Helvetica");
    set(initial, "size", platform::Font::systemFontSize());
    m_style.assign(1, initial);
    m_cutOff = false;
    m_skippedDepth = 0;
    m_context = context;
    const int status = htmlParseChunk(context, nullptr, 0, 1);
    m_context = nullptr;
    htmlFreeParserCtxt(context);
    // Cut off at the depth bound: the text read so far, whatever libxml2 says of the stopped parse.
    if (status != 0 && !m_cutOff) return std::nullopt;
    return std::move(m_attributedString);
}

void CHHTMLParser::carry(Style& style, const std::string& name, platform::Value value) {
    const auto& extra = style.attributes.extra;
    const auto it = extra.find(name);
    const bool added = it == extra.end();
    if (added && extra.size() >= kMaxStyleAttributes) return;
    if (style.carriedBytes - (added ? 0 : carriedSize(it->first, it->second)) + carriedSize(name, value) >
        kMaxStyleBytes)
        return;
    set(style, name, std::move(value));
}

void CHHTMLParser::set(Style& style, const std::string& name, platform::Value value) {
    auto& extra = style.attributes.extra;
    if (auto it = extra.find(name); it != extra.end()) style.carriedBytes -= carriedSize(it->first, it->second);
    style.carriedBytes += carriedSize(name, value);
    extra.set(name, std::move(value));
}

void CHHTMLParser::erase(Style& style, const std::string& name) {
    auto& extra = style.attributes.extra;
    if (auto it = extra.find(name); it != extra.end()) {
        style.carriedBytes -= carriedSize(it->first, it->second);
        extra.erase(name);
    }
}

void CHHTMLParser::elementStarted(std::string_view tag, const std::vector<Attribute>& attributes) {
    if (m_cutOff) return;
    if (m_style.size() > kMaxDepth) {
        m_cutOff = true;
        if (m_context) xmlStopParser(m_context);
        return;
    }
    if (m_options.skipScripts && isScript(tag)) ++m_skippedDepth;
    if (m_options.blockBreaks && isBlock(tag)) breakLine();
    Style style = m_style.empty() ? Style{} : m_style.back();
    // Sizes belong to the element that gives them, never to its children.
    for (const char* size : {"width", "height"}) erase(style, size);
    m_style.push_back(std::move(style));
    auto& carried = m_style.back();
    auto& current = carried.attributes;

    const bool isU = equalsIgnoringCase(tag, "u");
    const bool isS = equalsIgnoringCase(tag, "s");
    const bool isA = equalsIgnoringCase(tag, "a");
    if (isU) current.underlineStyle = platform::UnderlineSingle;
    if (isS) current.strokeWidth = 3.0;
    if (isA) {
        current.foregroundColor = platform::Color::blueColor();
        current.underlineStyle = platform::UnderlineSingle;
    }

    for (const auto& [name, view] : attributes) {
        const std::string value(view);
        if (equalsIgnoringCase(name, "color")) {
            if (auto color = parseColor(value)) (isS ? current.strokeColor : current.foregroundColor) = *color;
        } else if (equalsIgnoringCase(name, "size")) {
            carry(carried, "size", number(value));
        } else if (equalsIgnoringCase(name, "style") && m_options.styleFontSizes && styleFontSize(value)) {
            carry(carried, "size", *styleFontSize(value));
            carry(carried, "style", value);
        } else if (equalsIgnoringCase(name, "style") && isU) {
            if (value == "none")
                current.underlineStyle = platform::UnderlineNone;
            else if (value == "thick")
                current.underlineStyle = platform::UnderlineThick;
            else if (value == "double")
                current.underlineStyle = platform::UnderlineDouble;
        } else if (equalsIgnoringCase(name, "width") && isS) {
            current.strokeWidth = number(value);
        } else if (equalsIgnoringCase(name, "src") && isA) {
            carry(carried, "src", value);
        } else if (equalsIgnoringCase(name, "href")) {
            if (isA) carry(carried, "href", linkTarget(value));
        } else if (equalsIgnoringCase(name, "width") || equalsIgnoringCase(name, "height") ||
                   equalsIgnoringCase(name, "descent")) {
            carry(carried, std::string(name), std::strtof(value.c_str(), nullptr));
        } else {
            carry(carried, std::string(name), value);
        }
    }

    auto& extra = current.extra;
    unsigned traits = extra.contains("kFontStaits") ? unsigned(extra.at("kFontStaits").asInteger()) : 0;
    // The parser's own key, kept past the bounds.
    if (equalsIgnoringCase(tag, "b")) set(carried, "kFontStaits", traits |= kBoldTrait);
    if (equalsIgnoringCase(tag, "i")) set(carried, "kFontStaits", traits |= kItalicTrait);

    // An element that changes none of family, traits and size keeps the font its parent looked up (the outermost
    // style looks up none).
    const bool inheritsFont = m_style.size() > 2 && sameFontKeys(m_style[m_style.size() - 2].attributes.extra, extra);
    if (!inheritsFont && extra.contains("font")) {
        const float size = extra.contains("size") ? float(extra.at("size").asReal()) : 0.0f;
        if (auto found = font(extra.at("font").asString(), traits, size)) current.font = *found;
    }

    if (equalsIgnoringCase(tag, "br")) m_attributedString.append("\r\n", current);
}

std::optional<platform::Font> CHHTMLParser::font(const std::string& family, unsigned traits, float size) {
    if (!m_lastFont || m_lastFont->family != family || m_lastFont->traits != traits || m_lastFont->size != size)
        m_lastFont = FontMemo{family, traits, size, FontCache::shared().font(family, traits, size)};
    return m_lastFont->font;
}

void CHHTMLParser::elementEnded(std::string_view tag) {
    if (m_options.skipScripts && isScript(tag) && m_skippedDepth > 0) --m_skippedDepth;
    if (m_options.blockBreaks && isBlock(tag)) breakLine();
    if (m_style.size() > 1) m_style.pop_back();
}

void CHHTMLParser::breakLine() {
    const std::string& text = m_attributedString.string();
    if (text.empty() || text.back() == '\n' || text.back() == '\r') return;
    m_attributedString.append("\n", m_style.empty() ? platform::TextAttributes{} : currentStyle());
}

void CHHTMLParser::textFound(const char* bytes, int length) {
    if (m_cutOff || m_skippedDepth > 0 || length <= 0 ||
        !validUtf8(reinterpret_cast<const unsigned char*>(bytes), size_t(length)))
        return;
    static const platform::TextAttributes none;
    m_attributedString.append(std::string(bytes, size_t(length)), m_style.empty() ? none : currentStyle());
}
