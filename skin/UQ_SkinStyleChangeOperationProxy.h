#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A style-change callback: called with the object it was registered for and the current style name (none
// before the engine has started). The target is passed in so that the block need not capture it: blocks
// live with their target, and a block holding its own target strongly would keep it alive for ever.
using UQ_SkinStyleChangeOperation =
    std::function<void(const std::shared_ptr<platform::Object>& target, const std::optional<std::string>& skinStyle)>;
// A registered block; its identity is what ordered sets and keyed records hold.
using UQ_SkinStyleChangeOperationPtr = std::shared_ptr<const UQ_SkinStyleChangeOperation>;

// One entry of an object's stack of pushed operations: the block runs only while its map target lives.
class UQ_SkinStyleChangeOperationProxy : public platform::Object {
    APP_OBJECT(UQ_SkinStyleChangeOperationProxy, platform::Object)
public:
    std::weak_ptr<platform::Object> mapTarget;
    UQ_SkinStyleChangeOperationPtr operation;

protected:
    UQ_SkinStyleChangeOperationProxy() = default;
};

// An object that answers style-change selectors sent by name (registered with setSkinStyleChangeTarget or
// uq_addSkinStyleChangeTarget with a selector). Objects that do not implement it respond only to the
// engine's own "mapTargetSkinUpdate".
class UQ_SkinSelectorResponder {
public:
    virtual ~UQ_SkinSelectorResponder() = default;
    virtual bool respondsToSkinSelector(const std::string& selector) const = 0;
    virtual void performSkinSelector(const std::string& selector) = 0;
};
