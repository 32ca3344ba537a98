#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/AttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlParserCtxt;
struct _xmlSAXHandler;

// Turns a small subset of HTML into attributed text: b, i, u, s, a and br have effects of their own; every
// element attribute is carried onto its text; block elements add no breaks unless the document options ask for
// them. One parser serves one conversion on
// one thread; the font cache behind it is shared and guarded.
//
// The markup comes from servers, so reading is bounded: an element nested deeper than kMaxDepth (the implied html
// and body count) ends the reading, and the result is the text before it; a style carries at most
// kMaxStyleAttributes attributes and kMaxStyleBytes of their names and values, inherited ones included, and an
// attribute past either bound is dropped as if the markup did not have it.
class CHHTMLParser : public platform::Object {
    APP_OBJECT(CHHTMLParser, platform::Object)

public:
    ~CHHTMLParser() override;

    // How a whole document body reads (all off by default): block elements (p, div, headings, list items, table
    // rows, quotes) start and end on their own lines; a style's "font-size" in pixels sizes the element's text; and
    // the code of script and style elements is left out rather than shown as text.
    struct Options {
        bool blockBreaks = false;
        bool styleFontSizes = false;
        bool skipScripts = false;
    };
    void setOptions(const Options& options) { m_options = options; }

    // The attributed text, or nothing when the text is not UTF-8 or the parser fails outright. Markup errors are
    // recovered from; nothing is fetched.
    std::optional<platform::AttributedString> parse(const std::string& html);

    // The cache key of a font: family, "B" or "-", "I" or "-", then the size as "%g".
    static std::string fontKey(const std::string& family, unsigned traits, float size);

    // Symbolic traits kept under "kFontStaits".
    static constexpr unsigned kItalicTrait = 1;
    static constexpr unsigned kBoldTrait = 2;

    static constexpr size_t kMaxDepth = 256;
    static constexpr size_t kMaxStyleAttributes = 64;
    static constexpr size_t kMaxStyleBytes = 8 * 1024;

    // Handler entry points (called by the parser's callbacks).
    using Attribute = std::pair<std::string_view, std::string_view>;
    void elementStarted(std::string_view tag, const std::vector<Attribute>& attributes);
    void elementEnded(std::string_view tag = {});
    void textFound(const char* bytes, int length);

protected:
    CHHTMLParser();
    void init();

private:
    struct Style {
        platform::TextAttributes attributes;
        size_t carriedBytes = 0; // names and values of the attributes in attributes.extra
    };

    platform::TextAttributes& currentStyle() { return m_style.back().attributes; }
    // Sets an attribute of the markup within the bounds; past them it is dropped.
    static void carry(Style& style, const std::string& name, platform::Value value);
    // Sets or removes a key whatever the bounds, keeping the count of carried bytes.
    static void set(Style& style, const std::string& name, platform::Value value);
    static void erase(Style& style, const std::string& name);
    // Ends the text so far with a line break unless it is empty or already ends with one.
    void breakLine();
    // The shared cache behind a one-entry memo: neighbouring elements almost always ask for the same font.
    std::optional<platform::Font> font(const std::string& family, unsigned traits, float size);

    std::unique_ptr<_xmlSAXHandler> m_handler;
    platform::AttributedString m_attributedString;
    std::vector<Style> m_style;
    _xmlParserCtxt* m_context = nullptr; // while parsing, to stop at the depth bound
    bool m_cutOff = false;
    Options m_options;
    size_t m_skippedDepth = 0; // open script and style elements whose code is left out
    struct FontMemo {
        std::string family;
        unsigned traits = 0;
        float size = 0;
        std::optional<platform::Font> font;
    };
    std::optional<FontMemo> m_lastFont;
};
