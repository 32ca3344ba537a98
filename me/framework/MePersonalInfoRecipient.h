#pragma once

#include <memory>

class NUV_PersonalInfoData;

// A screen the framework Me tab opens by class name with the user's record (the personal information screen): the
// tab hands the record over before it pushes the screen.
class MePersonalInfoRecipient {
public:
    virtual ~MePersonalInfoRecipient() = default;
    virtual void receivePersonalInfo(const std::shared_ptr<NUV_PersonalInfoData>& infoData) = 0;
};
