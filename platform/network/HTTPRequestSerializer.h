#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPHeaderFields.h"
#include "platform/network/MultipartFormData.h"
#include "platform/network/URLRequest.h"

#include <functional>
#include <set>
#include <string>

namespace platform {

// Turns a method, a URL and parameters into a request: GET, HEAD and DELETE carry the parameters in the
// query; other methods in the body, URL-encoded here, as JSON in JSONRequestSerializer.
class HTTPRequestSerializer {
public:
    virtual ~HTTPRequestSerializer() = default;

    double timeoutInterval = 60.0;
    std::set<std::string> HTTPMethodsEncodingParametersInURI{"GET", "HEAD", "DELETE"};

    // Header fields every request gets (a request's own fields may still replace them).
    const HTTPHeaderFields& HTTPRequestHeaders() const { return headers_; }
    void setValue(const std::string& value, const std::string& field) { headers_.set(field, value); }
    void removeValue(const std::string& field) { headers_.remove(field); }

    // An error for a URL that does not parse or parameters that cannot be encoded.
    Result<URLRequest> requestWithMethod(const std::string& method, const std::string& URLString,
                                         const Value& parameters) const;
    // A multipart/form-data request: the parameters as form fields, then the parts the callback adds.
    Result<URLRequest> multipartFormRequestWithMethod(const std::string& method, const std::string& URLString,
                                                      const Value& parameters,
                                                      const std::function<void(MultipartFormData&)>& build) const;

    // "a=1&b%5B%5D=x&c%5Bd%5D=2": keys in order, nested arrays as key[] and dictionaries as key[sub].
    static std::string queryString(const Value& parameters);

protected:
    // The body for parameters of a method that carries them there.
    virtual Status encodeBody(URLRequest& request, const Value& parameters) const;

private:
    HTTPHeaderFields headers_;
};

class JSONRequestSerializer : public HTTPRequestSerializer {
protected:
    Status encodeBody(URLRequest& request, const Value& parameters) const override;
};

} // namespace platform
