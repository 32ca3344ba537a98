/*
 * Builds the part of the path after "news/" in one of two shapes: a query for the type "select",
 * and a file name joined by dashes for the others. Without a type it returns nullopt.
 */
#include "net/NUV_ZHZiXunReq.h"

#include "net/request_library/NSString+UQNetworking.h"

void NUV_ZHZiXunReq::init() {
    mainFun = kMainFun;
    slaveFun = kSlaveFun;
    funUrl = "news/";
}

std::optional<std::string> NUV_ZHZiXunReq::packageParameterWithVersion(int64_t) {
    if (!newsFunTypeString) return std::nullopt;
    std::string path = UQNetworking::encodeUrlSting(*newsFunTypeString);
    if (*newsFunTypeString == "select") {
        // Keeps the commas of a code list: each code is escaped on its own.
        if (startIndex >= 0) path += "/?start=" + std::to_string(startIndex) + "&end=" + std::to_string(endIndex);
        if (!codeString.empty()) {
            std::string codes;
            size_t from = 0;
            while (true) {
                size_t comma = codeString.find(',', from);
                // For the last code comma is npos, and npos minus from still exceeds what is left,
                // so substr takes the rest of the text.
                codes += UQNetworking::encodeUrlSting(codeString.substr(from, comma - from));
                if (comma == std::string::npos) break;
                codes += ",";
                from = comma + 1;
            }
            path += "&code=" + codes;
        }
    } else {
        if (!codeString.empty()) path += "-" + UQNetworking::encodeUrlSting(codeString);
        // Type "x", code "c" and the range 0 to 19 give "x-c-0-19.json".
        if (startIndex >= 0) path += "-" + std::to_string(startIndex) + "-" + std::to_string(endIndex) + ".json";
    }
    return path;
}
