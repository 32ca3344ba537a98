/*
 * Builds requests from a URL, a method and a tree of parameters. The tree is flattened into key
 * and value pairs, which end up in the query, in a form body or in multipart parts; the JSON
 * variant writes the tree itself as the body. Every request starts from the serializer's own
 * timeout and headers, and bad input comes back as an error instead of a request.
 */
#include "platform/network/HTTPRequestSerializer.h"

#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/network/URL.h"
#include "platform/network/URLError.h"

namespace platform {

namespace {

std::string escape(const std::string& text) {
    // Query-allowed characters, less the delimiters that would change what a pair means.
    static const auto allowed = text::AllowedCharacters::urlQueryAllowed().removing(":#[]@!$&'()*+,;=");
    return text::percentEncode(text, allowed);
}

// Flattens nested values into bracketed keys: {"a": {"b": [1, 2]}} gives "a[b][]" twice, with 1
// and 2. Empty containers give no pairs. The results point into the given value, which must
// outlive them.
void collectPairs(const std::string& key, const Value& value, std::vector<std::pair<std::string, const Value*>>& out) {
    if (const auto* dict = value.dictionaryPtr()) {
        for (const auto& [k, v] : *dict) collectPairs(key.empty() ? k : key + "[" + k + "]", v, out);
    } else if (const auto* array = value.arrayPtr()) {
        for (const auto& v : *array) collectPairs(key + "[]", v, out);
    } else {
        out.emplace_back(key, &value);
    }
}

std::string describe(const Value& value) {
    if (value.isString()) return value.asString();
    if (value.isNumber()) return value.numberDescription();
    return value.description();
}

} // namespace

std::string HTTPRequestSerializer::queryString(const Value& parameters) {
    std::vector<std::pair<std::string, const Value*>> pairs;
    collectPairs("", parameters, pairs);
    std::string out;
    for (const auto& [key, value] : pairs) {
        // A bare value at the top level has no key and is left out.
        if (key.empty()) continue;
        if (!out.empty()) out += "&";
        out += escape(key);
        // A null value sends the key alone, without '='. Brackets in keys are escaped too, so
        // "a[b]" is sent as "a%5Bb%5D".
        if (!value->isNull()) out += "=" + escape(describe(*value));
    }
    return out;
}

Result<URLRequest> HTTPRequestSerializer::requestWithMethod(const std::string& method, const std::string& URLString,
                                                            const Value& parameters) const {
    // Parsed to reject a bad URL and to learn whether it has a query; the request itself keeps the
    // string as given.
    auto url = URL::parse(URLString);
    if (!url) return makeURLError(URLErrorCode::BadURL, URLString);
    URLRequest request(URLString, timeoutInterval);
    request.httpMethod = method;
    request.allHTTPHeaderFields = headers_;
    if (parameters.isNull()) return request;
    if (HTTPMethodsEncodingParametersInURI.count(method)) {
        std::string query = queryString(parameters);
        if (!query.empty()) {
            std::string base = URLString;
            // The query must go before the fragment: "/p?x=1#top" with a = 2 becomes
            // "/p?x=1&a=2#top".
            size_t hash = base.find('#');
            std::string fragment = hash == std::string::npos ? "" : base.substr(hash);
            base = base.substr(0, hash);
            request.url = base + (url->query() ? "&" : "?") + query + fragment;
        }
        return request;
    }
    if (auto status = encodeBody(request, parameters); !status) return status.error();
    return request;
}

Status HTTPRequestSerializer::encodeBody(URLRequest& request, const Value& parameters) const {
    // A Content-Type set in the serializer's headers is kept.
    if (!request.allHTTPHeaderFields.contains("Content-Type"))
        request.setValue("application/x-www-form-urlencoded", "Content-Type");
    request.setHTTPBody(queryString(parameters));
    return {};
}

Status JSONRequestSerializer::encodeBody(URLRequest& request, const Value& parameters) const {
    // Written before the request is touched, so a failure leaves the request unchanged.
    auto text = json::write(parameters);
    if (!text) return text.error();
    if (!request.allHTTPHeaderFields.contains("Content-Type")) request.setValue("application/json", "Content-Type");
    request.setHTTPBody(*text);
    return {};
}

Result<URLRequest>
HTTPRequestSerializer::multipartFormRequestWithMethod(const std::string& method, const std::string& URLString,
                                                      const Value& parameters,
                                                      const std::function<void(MultipartFormData&)>& build) const {
    // The parameters are held back here because they become form parts below, not a query or a
    // plain body.
    auto request = requestWithMethod(method, URLString, Value());
    if (!request) return request;
    MultipartFormData form;
    std::vector<std::pair<std::string, const Value*>> pairs;
    collectPairs("", parameters, pairs);
    for (const auto& [key, value] : pairs) {
        if (key.empty()) continue;
        Data bytes;
        // Binary data goes in as raw bytes; other values go in as text without percent-encoding.
        if (const auto* data = value->dataPtr()) {
            bytes = *data;
        } else {
            std::string text = describe(*value);
            bytes.assign(text.begin(), text.end());
        }
        form.appendPartWithFormData(bytes, key);
    }
    if (build) build(form);
    // Read only after the callback has added its parts. Header and body must come from the same
    // form, since the boundary named in the header has to be the one that separates the parts.
    request->setValue(form.contentType(), "Content-Type");
    request->httpBody = form.body();
    return request;
}

} // namespace platform
