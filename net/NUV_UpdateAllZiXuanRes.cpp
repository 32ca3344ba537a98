/*
 * Registers the answer class, which adds no unpacking of its own to ZiXuanCloudRes.
 */
#include "net/NUV_UpdateAllZiXuanRes.h"

APP_REGISTER_CLASS(NUV_UpdateAllZiXuanRes);
