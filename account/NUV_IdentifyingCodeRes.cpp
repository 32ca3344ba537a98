#include "account/NUV_IdentifyingCodeRes.h"

APP_REGISTER_CLASS(NUV_IdentifyingCodeRes);

void NUV_IdentifyingCodeRes::unpackBodyFields(const platform::Value& body) { sec_code = bodyText(body, "sec_code"); }
