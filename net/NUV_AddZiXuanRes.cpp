/*
 * Registers the add reply class, which declares no fields of its own.
 */
#include "net/NUV_AddZiXuanRes.h"

APP_REGISTER_CLASS(NUV_AddZiXuanRes);
