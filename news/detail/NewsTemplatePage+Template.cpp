// Filling the article template: the service's body cleaned of anything that runs, its markers replaced by the
// page's own markup, and every text value escaped.
#include "news/data/NUV_NewsDetailModel.h"
#include "news/detail/NewsTemplatePage.h"
#include "platform/core/Text.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cctype>
#include <memory>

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

bool isRunnableElement(const xmlNode& node) {
    static constexpr const char* kElements[] = {"script", "iframe", "object", "embed"};
    return std::any_of(std::begin(kElements), std::end(kElements),
                       [&](const char* element) { return xmlStrcasecmp(node.name, BAD_CAST element) == 0; });
}

// "javascript:" however the page writes it: engines skip leading blanks and controls and any tab or line break
// inside the scheme.
bool isScriptAddress(const xmlChar* value) {
    if (!value) return false;
    std::string scheme;
    for (auto p = reinterpret_cast<const unsigned char*>(value); *p && scheme.size() < 11; ++p) {
        if (*p <= ' ') continue;
        scheme += char(std::tolower(*p));
    }
    return scheme == "javascript:";
}

void clean(xmlNode* node) {
    for (xmlNode* child = node->children; child;) {
        xmlNode* next = child->next;
        if (child->type == XML_ELEMENT_NODE && isRunnableElement(*child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            for (xmlAttr* attribute = child->properties; attribute;) {
                xmlAttr* nextAttribute = attribute->next;
                xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute));
                bool handler = xmlStrncasecmp(attribute->name, BAD_CAST "on", 2) == 0;
                if (handler || isScriptAddress(value)) xmlRemoveProp(attribute);
                xmlFree(value);
                attribute = nextAttribute;
            }
            clean(child);
        }
        child = next;
    }
}

xmlNode* findBody(xmlNode* node) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST "body") == 0) return node;
        if (auto found = findBody(node->children)) return found;
    }
    return nullptr;
}

// The body as libxml2's HTML parser reads it, written back without what could run.
std::string cleanBody(const std::string& body) {
    if (body.empty()) return body;
    const std::string document =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>";
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(document.data(), int(document.size()), nullptr, "UTF-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    if (!doc) return {};
    xmlNode* bodyNode = findBody(xmlDocGetRootElement(doc.get()));
    if (!bodyNode) return {};
    clean(bodyNode);
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
    std::unique_ptr<xmlSaveCtxt, decltype(&xmlSaveClose)> save(
        xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_AS_HTML | XML_SAVE_NO_DECL), xmlSaveClose);
    for (xmlNode* child = bodyNode->children; child; child = child->next) xmlSaveTree(save.get(), child);
    save.reset();
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                       size_t(xmlBufferLength(buffer.get())));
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
