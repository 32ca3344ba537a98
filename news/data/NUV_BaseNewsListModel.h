#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One item of a news list (list and watch-list replies, topic sections, stored rows, collected news), every
// value kept as the service sent it. The two flags are the app's own and travel as JSON booleans.
class NUV_BaseNewsListModel : public platform::Object {
    APP_OBJECT(NUV_BaseNewsListModel, platform::Object)
public:
    std::optional<std::string> funType;
    std::optional<std::string> newsId;
    std::optional<std::string> source;
    std::optional<std::string> title;
    std::optional<std::string> sTime; // JSON "time"
    std::optional<std::string> digest;
    std::optional<std::string> imgsrc1;
    std::optional<std::string> imgsrc2;
    std::optional<std::string> imgsrc3;
    std::optional<std::string> code;
    std::optional<std::string> name;
    std::optional<std::string> topic;
    std::optional<std::string> descrip;
    std::optional<std::string> newsType;
    std::optional<std::string> layout;
    std::optional<std::string> important;
    std::optional<std::string> msgtype;
    bool isReaded = false;
    bool isUnfold = false;

    static const platform::json::Fields<NUV_BaseNewsListModel>& fields();

protected:
    NUV_BaseNewsListModel() = default;
    void init() {}
};
