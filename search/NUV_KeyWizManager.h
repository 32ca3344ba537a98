#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace protobuf {
class codeList_rep;
}

// The stock-code dictionary: so far the version and identifier of the code list the app holds (both kept by
// the settings store). The stock-code database does not exist yet, so a code-list answer changes nothing.
class NUV_KeyWizManager : public platform::Object {
    APP_OBJECT(NUV_KeyWizManager, platform::Object)
public:
    static std::shared_ptr<NUV_KeyWizManager> shareInstance();

    int64_t getVersion() const;
    std::string getKeyWizUUID() const;
    void updateData(const protobuf::codeList_rep& reply);

protected:
    NUV_KeyWizManager() = default;
};
