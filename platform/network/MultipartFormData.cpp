/*
 * Collects parts as pairs of headers and bytes and turns them into the wire format only when
 * body() is called. The append methods for fields and files build their headers and end in
 * appendPartWithHeaders. The boundary is fixed at construction, so contentType() and body() agree
 * whenever they are called.
 */
#include "platform/network/MultipartFormData.h"

#include "platform/core/Files.h"

#include <random>

namespace platform {

namespace {
// Quotes a name for a Content-Disposition parameter; quotes and line breaks cannot break out of it.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A name such as a"b comes out as "a%22b", with the outer quotes included.
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out + "\"";
}

std::string randomBoundary() {
    std::random_device random;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "Boundary+";
    // Adds 16 random hex digits, 64 bits in all, since the boundary must not occur within a part's
    // data.
    for (int i = 0; i < 16; ++i) out += kHex[random() % 16];
    return out;
}

void append(Data& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
} // namespace

MultipartFormData::MultipartFormData() : boundary_(randomBoundary()) {}

MultipartFormData::MultipartFormData(std::string boundary) : boundary_(std::move(boundary)) {}

void MultipartFormData::appendPartWithFormData(const Data& data, const std::string& name) {
    HTTPHeaderFields headers;
    headers.set("Content-Disposition", "form-data; name=" + quoted(name));
    appendPartWithHeaders(headers, data);
}

void MultipartFormData::appendPartWithFileData(const Data& data, const std::string& name, const std::string& fileName,
                                               const std::string& mimeType) {
    HTTPHeaderFields headers;
    // Both names go through quoted(), but the MIME type below is written as given.
    headers.set("Content-Disposition", "form-data; name=" + quoted(name) + "; filename=" + quoted(fileName));
    headers.set("Content-Type", mimeType);
    appendPartWithHeaders(headers, data);
}

Status MultipartFormData::appendPartWithFileURL(const std::string& path, const std::string& name,
                                                const std::string& fileName, const std::string& mimeType) {
    auto bytes = files::readFile(path);
    // Returning before the append leaves the earlier parts as they were.
    if (!bytes) return bytes.error();
    appendPartWithFileData(*bytes, name, fileName, mimeType);
    return {};
}

// Headers are stored as passed, so a caller using this directly must quote parameter values
// itself.
void MultipartFormData::appendPartWithHeaders(const HTTPHeaderFields& headers, const Data& body) {
    parts_.emplace_back(headers, body);
}

// With boundary X, a field a holding 1 gives --X, its Content-Disposition line, an empty line, 1
// and --X--, each ended by CRLF. Without parts only the closing --X-- line remains. Nothing is
// consumed, so repeated calls give the same bytes.
Data MultipartFormData::body() const {
    Data out;
    for (const auto& [headers, data] : parts_) {
        append(out, "--" + boundary_ + "\r\n");
        for (const auto& [name, value] : headers.fields()) append(out, name + ": " + value + "\r\n");
        append(out, "\r\n");
        out.insert(out.end(), data.begin(), data.end());
        // This CRLF belongs to the delimiter that follows, not to the data, so binary content
        // comes through unchanged.
        append(out, "\r\n");
    }
    append(out, "--" + boundary_ + "--\r\n");
    return out;
}

} // namespace platform
