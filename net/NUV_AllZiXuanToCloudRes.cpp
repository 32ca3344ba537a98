/*
 * Registers the upload reply class, which declares no fields of its own.
 */
#include "net/NUV_AllZiXuanToCloudRes.h"

APP_REGISTER_CLASS(NUV_AllZiXuanToCloudRes);
