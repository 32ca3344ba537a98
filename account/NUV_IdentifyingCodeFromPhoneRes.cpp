#include "account/NUV_IdentifyingCodeFromPhoneRes.h"

APP_REGISTER_CLASS(NUV_IdentifyingCodeFromPhoneRes);

void NUV_IdentifyingCodeFromPhoneRes::unpackBodyFields(const platform::Value& body) {
    sec_code = bodyText(body, "sec_code");
}
