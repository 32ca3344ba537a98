#pragma once

// A screen whose pending requests end when it is about to disappear.
class UQ_ViewControlllerNetRequestAble {
public:
    virtual ~UQ_ViewControlllerNetRequestAble() = default;
    virtual void cancelRequest() = 0;
};
