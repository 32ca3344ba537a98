#pragma once

// The user's answer to the rating prompt.
class UQ_ClickLikeAlertDelegate {
public:
    virtual ~UQ_ClickLikeAlertDelegate() = default;
    // The complain button: the owner opens its feedback screen.
    virtual void uq_clickFeedBack() {}
    // The like button: the owner opens the store's rating.
    virtual void uq_clickEvaluate() {}
};
