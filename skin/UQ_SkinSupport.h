#pragma once

#include "platform/core/Object.h"
#include "skin/NSMutableDictionary+WEAKDIC.h"
#include "skin/UQ_SkinStyleChangeOperationProxy.h"

#include <memory>
#include <optional>
#include <string>

class UQ_SkinSourceHandle;

// Names the skin engine shares with the rest of the app.
inline constexpr const char* kUQSkinStyleDidChangeNotification = "com.uq.skinStyle.did.notification";
inline constexpr const char* kUQSkinCurrentStyleKey = "uq_skinCurrentStyleKey";
inline constexpr const char* kUQSkinInfoProfilePathKey = "uq_skin.info.profile.path";

// The skin engine: holds the current style ("DAY", "NIGHT"), switches it, and on every switch runs the
// registered style-change callbacks and then posts the style-change notification on which bound view
// properties are applied again. One per launch; main thread only.
class UQ_SkinSupport : public platform::Object {
    APP_OBJECT(UQ_SkinSupport, platform::Object)
public:
    static std::shared_ptr<UQ_SkinSupport> sharedSupport();

    // Start-up: the saved style, else the skin information's default, else its first style.
    void skinSupportInitConfig();
    // Switches to the style; a style whose profile cannot be loaded leaves the current one in force and
    // posts nothing.
    void uq_setSkinStyle(const std::optional<std::string>& style);
    const std::optional<std::string>& skinStyle() const { return skinStyle_; }
    bool equalTo(const std::string& style) const { return skinStyle_ && *skinStyle_ == style; }
    // Runs the callbacks, then posts the style-change notification.
    void skinUpdate();
    // Restyles the status bar from the profile, once start-up has turned it on.
    void changeStatusBar();
    // Whether the current profile asks for light status-bar content.
    bool statusBarStyleIsLightContent();

    std::shared_ptr<UQ_SkinSourceHandle> defaultSourceHandle();

    bool shouldChangeStatusBar = false;
    double skinChangeAnimationDuration = 0;

    // --- Style-change callbacks ------------------------------------------------------------------------
    // An empty block counts as a missing one.
    // Observers are held weakly, keyed by their address; each keeps its own records of selectors and blocks.
    WEAKDIC::Dictionary& observerDic() { return observerDic_; }
    void saveSkinChageObserver(const std::shared_ptr<platform::Object>& observer);
    void setSkinStyleChangeTarget(const std::shared_ptr<platform::Object>& target, const std::string& selector);
    void uq_addSkinStyleChangeTarget(const std::shared_ptr<platform::Object>& target, const std::string& selector);
    // Appends the block to the target's list; null when the target or the block is missing.
    UQ_SkinStyleChangeOperationPtr uq_addSkinStyleChangeTarget(const std::shared_ptr<platform::Object>& target,
                                                               UQ_SkinStyleChangeOperation operation);
    // The same, and runs the block once at once.
    void addSkinStyleChangeTarget(const std::shared_ptr<platform::Object>& target,
                                  UQ_SkinStyleChangeOperation operation);
    void removeSkinStyleChangeTargetOperation(const std::shared_ptr<platform::Object>& target);
    // Keeps the block under the key (replacing an earlier one); null when the target or the block is missing.
    UQ_SkinStyleChangeOperationPtr uq_setSkinStyleChange2Target(const std::shared_ptr<platform::Object>& target,
                                                                const std::string& operationKey,
                                                                UQ_SkinStyleChangeOperation operation);
    void uq_removeSkinStyleChange2Target(const std::shared_ptr<platform::Object>& target,
                                         const std::string& operationKey);
    void uq_removeSkinStyleChange2TargetOperation(const std::shared_ptr<platform::Object>& target);
    // Step one of every switch: every live observer's selectors, then its blocks in order, then its keyed blocks.
    void skinChangeObserverUpdateSkin();

    // What every object can ask of the engine for itself (the receiver comes first).
    static void uq_addSkinStyleChangeOperation(const std::shared_ptr<platform::Object>& self,
                                               UQ_SkinStyleChangeOperation operation);
    // With a block: keeps it under the key and runs it once at once; with an empty one: removes the key's block.
    static void uq_setSkinStyleChangeOperationForKey(const std::shared_ptr<platform::Object>& self,
                                                     const std::string& key, UQ_SkinStyleChangeOperation operation);
    // Pushes a block that runs, on each switch, only while it is the newest entry whose map target lives.
    static void uq_pushSkinStyleChangeOperationRunNow(const std::shared_ptr<platform::Object>& self, bool runNow,
                                                      const std::shared_ptr<platform::Object>& mapTarget,
                                                      UQ_SkinStyleChangeOperation operation);
    static void mapTargetSkinUpdate(const std::shared_ptr<platform::Object>& self);

protected:
    UQ_SkinSupport() = default;

private:
    void performSelector(const std::shared_ptr<platform::Object>& observer, const std::string& selector);

    std::optional<std::string> skinStyle_;
    std::shared_ptr<UQ_SkinSourceHandle> defaultSourceHandle_;
    WEAKDIC::Dictionary observerDic_;
};
