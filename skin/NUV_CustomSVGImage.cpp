/*
 * Turns SVG text into an image in up to three steps: fetch the document, edit its style sheet as
 * plain text, then parse and render it. The loaders by name, URL and file differ in where the text
 * comes from and all end in imageWithDocument. Recolouring has to come before parsing, since it
 * works on characters and not on a parsed tree. A failed load or parse ends in a null image, while
 * a colour that cannot be applied leaves the document as it was. Nothing is cached here.
 */
#include "skin/NUV_CustomSVGImage.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/SvgDocument.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URL.h"
#include "platform/network/URLConnection.h"

#include <regex>

namespace text = platform::text;

namespace {

// Replaces the first rule of the class by one that fills with the colour. The colour goes into the style
// sheet, so only a plain six-digit hex colour is accepted; anything else could change more than the fill.
void recolor(std::string& document, const char* className, const std::optional<std::string>& color) {
    // Compiled once, as it does not depend on the class. The whole text has to match, so "#12AB3"
    // or "112233;" is refused.
    static const std::regex kHexColor("#?[0-9a-fA-F]{6}");
    if (!color || !std::regex_match(*color, kHexColor)) return;
    // The two dots stand for the braces: in "fillColor{fill:#999999;}" they match "{" and "}", so
    // the match covers the whole rule. With "FF0000" the result is "fillColor{fill:#FF0000}". The
    // new rule has no semicolon, so this pattern does not find it again; to change a colour twice,
    // start from the unedited document.
    const std::regex rule(std::string(className) + ".fill:#[0-9a-fA-F]{6};.");
    std::smatch match;
    if (!std::regex_search(document, match, rule)) return;
    const std::string hex = text::hasPrefix(*color, "#") ? *color : "#" + *color;
    // The match holds iterators into the document, so its position and length have to be read
    // before the replacement changes the text.
    document.replace(size_t(match.position(0)), size_t(match.length(0)), std::string(className) + "{fill:" + hex + "}");
}

std::optional<std::string> bundleDocument(const std::string& name) {
    // "arrow" and "arrow.svg" find the same resource.
    auto path = platform::Bundle::main()->pathForResource(text::deletingPathExtension(name), "svg");
    if (!path) return std::nullopt;
    return platform::files::readText(*path);
}

// The text at a file URL, or the body of a successful HTTP(S) answer through the platform's URL loading.
std::optional<std::string> contentsOfURL(const std::string& address) {
    auto url = platform::URL::parse(address);
    if (!url) return std::nullopt;
    if (url->scheme() == "file") {
        // A URL path is percent-encoded and a file path is not: "my%20icon.svg" has to become "my
        // icon.svg" to be found.
        auto path = text::percentDecode(url->path());
        return path ? platform::files::readText(*path) : std::nullopt;
    }
    if (!url->isHTTP()) return std::nullopt;
    platform::URLRequest request(address);
    request.maximumBodyLength = platform::LoadLimits::kImage;
    auto result = platform::URLConnection::sendSynchronousRequest(request);
    if (result.error || !result.response || result.response->statusCode() < 200 || result.response->statusCode() > 299)
        return std::nullopt;
    std::string body(result.data.begin(), result.data.end());
    // The body arrives as raw bytes; only valid UTF-8 goes on to the text search and the parser.
    if (!text::isValidUtf8(body)) return std::nullopt;
    return body;
}

} // namespace

std::string NUV_CustomSVGImage::recoloredDocument(std::string document, const std::optional<std::string>& strokeColor,
                                                  const std::optional<std::string>& fillColor) {
    recolor(document, "strokeColor", strokeColor);
    recolor(document, "fillColor", fillColor);
    return document;
}

std::shared_ptr<platform::Image> NUV_CustomSVGImage::imageWithDocument(const std::string& document,
                                                                       platform::Size size) {
    auto svg = platform::SvgDocument::parse(document);
    return svg ? svg->render(size, platform::Device::screen().scale) : nullptr;
}

std::shared_ptr<platform::Image> NUV_CustomSVGImage::nuv_imageNamed(const std::string& name, platform::Size size) {
    auto document = bundleDocument(name);
    return document ? imageWithDocument(*document, size) : nullptr;
}

std::shared_ptr<platform::Image> NUV_CustomSVGImage::imageName(const std::string& name,
                                                               const std::optional<std::string>& strokeColor,
                                                               const std::optional<std::string>& fillColor,
                                                               platform::Size size) {
    auto document = bundleDocument(name);
    return document ? imageWithDocument(recoloredDocument(*document, strokeColor, fillColor), size) : nullptr;
}

std::shared_ptr<platform::Image>
NUV_CustomSVGImage::imageWithContentsOfURL(const std::string& url, const std::optional<std::string>& strokeColor,
                                           const std::optional<std::string>& fillColor, platform::Size size) {
    auto document = contentsOfURL(url);
    return document ? imageWithDocument(recoloredDocument(*document, strokeColor, fillColor), size) : nullptr;
}

std::shared_ptr<platform::Image>
NUV_CustomSVGImage::imageWithContentsOfFile(const std::string& path, const std::optional<std::string>& strokeColor,
                                            const std::optional<std::string>& fillColor, platform::Size size) {
    auto document = platform::files::readText(path);
    return document ? imageWithDocument(recoloredDocument(*document, strokeColor, fillColor), size) : nullptr;
}
