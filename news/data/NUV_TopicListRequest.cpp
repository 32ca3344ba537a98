#include "news/data/NUV_TopicListRequest.h"

platform::Value NUV_TopicListRequest::requestParameters() const {
    platform::Value parameters = platform::Value::dictionary();
    if (topic) parameters.set("topic", *topic);
    return parameters;
}
