/*
 * Packs the user id and the image into one multipart body: a text part, a file part and the
 * closing delimiter.
 */
#include "net/NUV_UserHeadImagePostReq.h"

void NUV_UserHeadImagePostReq::init() {
    mainFun = 5;
    slaveFun = 18;
    funUrl = "system/user/avatar/upload/";
}

std::optional<platform::Data> NUV_UserHeadImagePostReq::packageBodyToDataWithVersion(int64_t) {
    const std::string open = std::string("--") + kBoundary + "\r\n";
    // The file part's header line is spelt as the upload service has always received it.
    std::string head = open + "Content-Disposition: form-data; name=\"userId\"\r\n\r\n" + std::to_string(userId) +
                       "\r\n" + open +
                       "Content-Disposition: form-data; name=\"avatar\"; filename=\"pic.png\"\r\n"
                       "Conent-Type: multipart/form-data\r\n\r\n";
    // The leading line break ends the image data, and the "--" after the boundary tells the
    // receiver that no part follows.
    const std::string tail = std::string("\r\n--") + kBoundary + "--\r\n";
    platform::Data body(head.begin(), head.end());
    // Copied as raw bytes, so zero bytes in the image survive.
    body.insert(body.end(), avatar.begin(), avatar.end());
    body.insert(body.end(), tail.begin(), tail.end());
    return body;
}
