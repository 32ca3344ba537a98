// Filling the article template: the service's body rebuilt from an allow-list, its markers replaced by the page's
// own markup, and every text value escaped.
#include "news/data/NUV_NewsDetailModel.h"
#include "news/detail/NewsTemplatePage.h"
#include "platform/core/Text.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace {

using platform::text::replacingOccurrences;

std::string escapeHTML(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

template <size_t N>
bool among(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Dropped with everything inside: what runs, embeds or submits, and the elements whose content the web engine
// reads as raw text or foreign markup while libxml2 may read elements or comments there (or the other way round).
constexpr std::string_view kDroppedWithContent[] = {
    "script",  "style",    "xmp",    "noembed",  "noframes", "noscript", "title", "textarea", "svg",
    "math",    "template", "iframe", "frame",    "frameset", "object",   "embed", "applet",   "plaintext",
    "listing", "select",   "option", "datalist", "head",     "link",     "meta",  "base",     "param",
    "source",  "track",    "canvas", "portal",   "input",    "button"};

// What an article is made of. Any other element goes and its content stays, as text and allowed elements.
constexpr std::string_view kAllowedElements[] = {
    "a",       "abbr",   "article",  "b",      "big",    "blockquote", "br",  "caption", "center", "cite",
    "code",    "col",    "colgroup", "dd",     "del",    "div",        "dl",  "dt",      "em",     "figcaption",
    "figure",  "footer", "h1",       "h2",     "h3",     "h4",         "h5",  "h6",      "header", "hr",
    "i",       "img",    "ins",      "li",     "mark",   "ol",         "p",   "pre",     "q",      "s",
    "section", "small",  "span",     "strike", "strong", "sub",        "sup", "table",   "tbody",  "td",
    "tfoot",   "th",     "thead",    "tr",     "tt",     "u",          "ul",  "wbr"};

// Written without an end tag.
constexpr std::string_view kVoidElements[] = {"br", "col", "hr", "img", "wbr"};

// Attributes of every allowed element; no handler, style, name or address among them.
constexpr std::string_view kCommonAttributes[] = {"class", "id", "title", "align", "dir", "lang"};

// Attributes of some elements only, as "element attribute".
constexpr std::string_view kElementAttributes[] = {
    "img alt",           "img width",         "img height",  "td colspan", "td rowspan", "td width",
    "td valign",         "th colspan",        "th rowspan",  "th width",   "th valign",  "table border",
    "table cellpadding", "table cellspacing", "table width", "col span",   "col width",  "colgroup span",
    "ol start",          "ol type",           "ul type",     "li value"};

std::string lowered(const xmlChar* name) {
    std::string text = name ? reinterpret_cast<const char*>(name) : "";
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The scheme of an address as the web engine reads it, in lower case: empty for a relative address, "?" for one
// whose scheme is not well formed. The engine skips blanks and controls before it, and tabs and line breaks inside
// it; any other blank or control there makes the scheme ill formed, never the address relative.
std::string schemeOf(std::string_view address) {
    std::string scheme;
    bool started = false;
    for (unsigned char c : address) {
        if (c == '\t' || c == '\n' || c == '\r' || (!started && c <= ' ')) continue;
        started = true;
        if (c == '/' || c == '?' || c == '#') return "";
        if (c == ':') {
            const bool wellFormed =
                !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                std::all_of(scheme.begin(), scheme.end(), [](char s) {
                    return std::isalnum(static_cast<unsigned char>(s)) || s == '+' || s == '-' || s == '.';
                });
            return wellFormed ? scheme : "?";
        }
        scheme += char(std::tolower(c));
    }
    return "";
}

// Links open web pages only; pictures come from the web or from beside the template.
bool isAllowedAddress(std::string_view element, std::string_view attribute, std::string_view address) {
    const std::string scheme = schemeOf(address);
    if (scheme == "http" || scheme == "https") return true;
    return scheme.empty() && element == "img" && attribute == "src";
}

bool isAllowedAttribute(std::string_view element, std::string_view attribute, std::string_view value) {
    if ((element == "a" && attribute == "href") || (element == "img" && attribute == "src"))
        return isAllowedAddress(element, attribute, value);
    if (among(kCommonAttributes, attribute)) return true;
    const std::string pair = std::string(element) + " " + std::string(attribute);
    return among(kElementAttributes, pair);
}

// The service's picture and link markers, "IMG#<n>" and "LINK#<n>": the only comments the body keeps.
bool isMarker(std::string_view comment) {
    for (std::string_view prefix : {"IMG#", "LINK#"}) {
        if (!comment.starts_with(prefix) || comment.size() == prefix.size()) continue;
        const auto digits = comment.substr(prefix.size());
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    return false;
}

std::string_view textOf(const xmlChar* content) {
    return content ? std::string_view(reinterpret_cast<const char*>(content)) : std::string_view();
}

struct FreeXml {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

void writeAttributes(const xmlNode& element, const std::string& name, std::string& out) {
    for (const xmlAttr* attribute = element.properties; attribute; attribute = attribute->next) {
        const std::string attributeName = lowered(attribute->name);
        std::unique_ptr<xmlChar, FreeXml> value(xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute)));
        const auto text = textOf(value.get());
        if (!isAllowedAttribute(name, attributeName, text)) continue;
        out += ' ';
        out += attributeName;
        out += "=\"";
        out += escapeHTML(text);
        out += '"';
    }
}

enum class Kind { Dropped, Unwrapped, Void, Allowed };

Kind kindOf(std::string_view name) {
    if (among(kDroppedWithContent, name)) return Kind::Dropped;
    if (!among(kAllowedElements, name)) return Kind::Unwrapped;
    return among(kVoidElements, name) ? Kind::Void : Kind::Allowed;
}

void writeEndTag(const xmlNode& element, std::string& out) {
    const std::string name = lowered(element.name);
    if (kindOf(name) == Kind::Allowed) out += "</" + name + '>';
}

// Writes what is inside `root` as markup of our own: allowed elements with allowed attributes, every text and
// value escaped, so the page reads exactly the elements written here whatever the service sent. A walk without
// recursion, as the body may nest as deep as it likes.
void writeChildren(const xmlNode& root, std::string& out) {
    const xmlNode* node = root.children;
    while (node) {
        bool enter = false;
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: out += escapeHTML(textOf(node->content)); break;
        case XML_COMMENT_NODE:
            if (isMarker(textOf(node->content))) out += "<!--" + std::string(textOf(node->content)) + "-->";
            break;
        case XML_ELEMENT_NODE: {
            const std::string name = lowered(node->name);
            const Kind kind = kindOf(name);
            if (kind == Kind::Void || kind == Kind::Allowed) {
                out += '<' + name;
                writeAttributes(*node, name, out);
                out += '>';
            }
            enter = kind == Kind::Unwrapped || kind == Kind::Allowed;
            break;
        }
        default: break;
        }
        if (enter && node->children) {
            node = node->children;
            continue;
        }
        if (enter) writeEndTag(*node, out);
        // Up past every element that has ended, closing it.
        while (!node->next) {
            node = node->parent;
            if (!node || node == &root) return;
            writeEndTag(*node, out);
        }
        node = node->next;
    }
}

const xmlNode* findBody(const xmlNode* node) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && lowered(node->name) == "body") return node;
        if (auto found = findBody(node->children)) return found;
    }
    return nullptr;
}

// The body as libxml2's HTML parser reads it, written again element by element from the allow-list.
std::string cleanBody(const std::string& body) {
    if (body.empty()) return body;
    const std::string document =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>";
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(document.data(), int(document.size()), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    if (!doc) return {};
    const xmlNode* bodyNode = findBody(xmlDocGetRootElement(doc.get()));
    if (!bodyNode) return {};
    std::string out;
    out.reserve(body.size());
    writeChildren(*bodyNode, out);
    return out;
}

} // namespace

std::string NewsTemplatePage::handleHTMLString(const std::string& html, const NUV_NewsDetailModel& model,
                                               bool noPictureMode) {
    const auto& news = model.news;
    std::string body = cleanBody(news ? news->body.value_or("") : "");
    if (news && !noPictureMode) {
        for (size_t i = 0; i < news->images.size(); ++i) {
            const auto& image = news->images[i];
            const std::string markup = "<img src=\"\" id=\"" + escapeHTML(image ? image->src.value_or("") : "") +
                                       "\" onclick=\"onImageClick(this)\" linkType=@\"stock\"/>";
            body = replacingOccurrences(body, "<!--IMG#" + std::to_string(i) + "-->", markup);
        }
    }
    if (news) {
        for (size_t i = 0; i < news->links.size(); ++i) {
            const auto& link = news->links[i];
            auto field = [&](const std::optional<std::string> NUV_NewsDetailModelNewsLinks::*member) {
                return escapeHTML(link ? ((*link).*member).value_or("") : "");
            };
            const std::string markup = "<span class=\"linkSpan\" onclick=\"onLinkSpanClick(this)\" linkType=\"" +
                                       field(&NUV_NewsDetailModelNewsLinks::linkType) + "\" stockId=\"" +
                                       field(&NUV_NewsDetailModelNewsLinks::code) + "\" stockType=\"" +
                                       field(&NUV_NewsDetailModelNewsLinks::type) + "\">" +
                                       field(&NUV_NewsDetailModelNewsLinks::name) + "</span>";
            body = replacingOccurrences(body, "<!--LINK#" + std::to_string(i) + "-->", markup);
        }
    }
    if (model.functionType.value_or("").starts_with("Z")) {
        body = replacingOccurrences(body, "\r\n", "<br />");
        body = replacingOccurrences(body, "\n", "<br />");
    }
    std::string page = replacingOccurrences(html, "<!--title-->", escapeHTML(model.title.value_or("")));
    page = replacingOccurrences(page, "<!--time-->", escapeHTML(model.time.value_or("")));
    page = replacingOccurrences(page, "<!--source-->", escapeHTML(model.source.value_or("")));
    return replacingOccurrences(page, "<!--body-->", body);
}
