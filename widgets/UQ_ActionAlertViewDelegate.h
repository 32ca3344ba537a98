#pragma once

// The delegate an activity pop-up can be given; the pop-up reports through its action block and calls no method
// of it.
class UQ_ActionAlertViewDelegate {
public:
    virtual ~UQ_ActionAlertViewDelegate() = default;
};
