#pragma once

#include <string>

// Where the web interface's answers to a page go: the screen showing the page calls the page function with the
// JSON text.
class NUV_WebInterfaceDelegate {
public:
    virtual ~NUV_WebInterfaceDelegate() = default;
    virtual void NUV_WebInterfaceCallBackMethodName(const std::string& methodName,
                                                    const std::string& paramsJsonStr) = 0;
};
