#pragma once

#include <string>

// What the router sets on the pushed-message detail screen ("UQ_MeMessageDetailViewController", made by class
// name): its texts, then setSourceContent to show them.
class PushMessageScreen {
public:
    virtual ~PushMessageScreen() = default;
    virtual void setTitleText(const std::string& title) = 0;
    virtual void setContentText(const std::string& content) = 0;
    virtual void setTimeText(const std::string& time) = 0;
    virtual void setSourceContent() = 0;
};
