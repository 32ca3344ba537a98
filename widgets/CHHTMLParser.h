#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/AttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _xmlSAXHandler;

// Turns a small subset of HTML into attributed text: b, i, u, s, a and br have effects of their own; every
// element attribute is carried onto its text; block elements add no breaks. One parser serves one conversion on
// one thread; the font cache behind it is shared and guarded.
class CHHTMLParser : public platform::Object {
    APP_OBJECT(CHHTMLParser, platform::Object)

public:
    ~CHHTMLParser() override;

    // The attributed text, or nothing when the text is not UTF-8 or the parser fails outright. Markup errors are
    // recovered from; nothing is fetched.
    std::optional<platform::AttributedString> parse(const std::string& html);

    // The cache key of a font: family, "B" or "-", "I" or "-", then the size as "%g".
    static std::string fontKey(const std::string& family, unsigned traits, float size);

    // Symbolic traits kept under "kFontStaits".
    static constexpr unsigned kItalicTrait = 1;
    static constexpr unsigned kBoldTrait = 2;

    // Handler entry points (called by the parser's callbacks).
    void elementStarted(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& attributes);
    void elementEnded();
    void textFound(const char* bytes, int length);

protected:
    CHHTMLParser();
    void init();

private:
    platform::TextAttributes& currentStyle() { return m_style.back(); }

    std::unique_ptr<_xmlSAXHandler> m_handler;
    platform::AttributedString m_attributedString;
    std::vector<platform::TextAttributes> m_style;
};
