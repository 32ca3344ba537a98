/*
 * Registers the reply class and stores its body without parsing it.
 */
#include "net/NUV_ConfigFileRes.h"

APP_REGISTER_CLASS(NUV_ConfigFileRes);

void NUV_ConfigFileRes::unpackBodyWithNSData(const platform::Data& body, int16_t) { configData = body; }
