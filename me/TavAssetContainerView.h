#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform::ui {
class Button;
}
class TavAssetContainerViewDelegate;

// The clipping panel under the Me screen's header that holds the asset summary: a web area at the top, a 40-point
// fold area below it with its fold button (made, not shown), and a hairline at the bottom of the web area that hides
// with it. Main thread only.
class TavAssetContainerView : public platform::ui::View {
    APP_OBJECT(TavAssetContainerView, platform::ui::View)

public:
    static constexpr double kFoldAreaHeight = 40;
    static constexpr const char* kFoldImage = "shortMenu_GMJJ";
    static constexpr const char* kUnfoldImage = "shortMenu_YJDX";

    // create(frame, info): the panel with its parts laid out (the information is not used); create(frame) alone
    // makes a bare view.
    void initWithFrameAndInfo(const platform::Rect& frame, const platform::Value& info);

    // The parts, each made on first use.
    const std::shared_ptr<platform::ui::View>& webContainerView();
    const std::shared_ptr<platform::ui::View>& separateLine();
    const std::shared_ptr<platform::ui::Button>& foldButton();

    // Asks the delegate to lay its parent out again, then shows the web area when it is hidden and hides it
    // otherwise.
    void onFoldButtonClick(platform::ui::Button& button);
    void onFoldAssetView();
    void onUnfoldAssetView();

    void layoutSubviews() override;

    std::weak_ptr<TavAssetContainerViewDelegate> delegate;

protected:
    TavAssetContainerView() = default;
    using View::init;
    void init(const platform::Rect& frame, const platform::Value& info) { initWithFrameAndInfo(frame, info); }

private:
    void layoutParts();

    std::shared_ptr<platform::ui::View> webContainerView_;
    std::shared_ptr<platform::ui::View> separateLine_;
    std::shared_ptr<platform::ui::Button> foldButton_;
};
