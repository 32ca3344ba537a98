/*
 * Registers the delete answer's class; its decoding is inherited from ZiXuanCloudRes.
 */
#include "net/NUV_DeleteZiXuanRes.h"

APP_REGISTER_CLASS(NUV_DeleteZiXuanRes);
