#pragma once

// Told when the notices are done with: their alert was closed, or there was nothing to show.
class UQ_ShowNoticeViewDelegate {
public:
    virtual ~UQ_ShowNoticeViewDelegate() = default;
    virtual void uq_completeNoticeShow() {}
};
