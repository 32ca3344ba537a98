#pragma once

#include "platform/core/Value.h"

// The "aps" part of a remote notification: its "alert", a text or a dictionary of title and body.
struct NUV_MessagePushApsData {
    platform::Value alert;
};
