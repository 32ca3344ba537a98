#pragma once

#include <cstdint>
#include <string>

// Told which statement of the key-financials list a control asked to see in full. Optional: a delegate that does
// not answer is not asked.
class NUV_CaiWuDelegate {
public:
    virtual ~NUV_CaiWuDelegate() = default;
    virtual bool respondsToShowMoreCaiWu() const { return false; }
    virtual void showMoreCaiWu(const std::string& title, int64_t buttonTag) {
        (void)title;
        (void)buttonTag;
    }
};
