/*
 * Builds a panel from parts made on demand and folds it by hiding two of them. The accessors make
 * a part on first call, while layoutParts reads the members directly and so places only parts that
 * already exist. The web area's hidden flag is the one record of the fold state: a click reads it
 * to choose between the two fold methods, which set it together with the line's.
 */
#include "me/TavAssetContainerView.h"

#include "me/TavAssetContainerViewDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "skin/NUV_Skin.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(TavAssetContainerView);

void TavAssetContainerView::initWithFrameAndInfo(const platform::Rect& frame, const platform::Value&) {
    initWithFrame(frame);
    addSubview(webContainerView());
    addSubview(separateLine());
    // Called for its side effect: the button must exist by now for layoutParts to give it a frame.
    foldButton();
    layoutParts();
}

const std::shared_ptr<ui::View>& TavAssetContainerView::webContainerView() {
    if (!webContainerView_) webContainerView_ = ui::View::create();
    return webContainerView_;
}

const std::shared_ptr<ui::View>& TavAssetContainerView::separateLine() {
    if (!separateLine_) {
        separateLine_ = ui::View::create();
        if (auto color = NUV_Skin::color("HQ_Home_Color_SeparatorLine")) separateLine_->setBackgroundColor(*color);
    }
    return separateLine_;
}

const std::shared_ptr<ui::Button>& TavAssetContainerView::foldButton() {
    if (!foldButton_) {
        foldButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        foldButton_->setImage(platform::Image::named(kFoldImage), ui::ControlStateNormal);
        foldButton_->setImage(platform::Image::named(kUnfoldImage), ui::ControlStateSelected);
        foldButton_->addTarget(sharedAs<TavAssetContainerView>(), &TavAssetContainerView::onFoldButtonClick,
                               ui::ControlEventTouchUpInside);
    }
    return foldButton_;
}

// The web area over the whole height but the fold area, the hairline along its bottom, the fold button in the
// fold area's left corner. The Me screen sizes the panel to its page, so the parts follow every height.
void TavAssetContainerView::layoutParts() {
    const double width = bounds().size.width, height = bounds().size.height;
    const double webHeight = height - kFoldAreaHeight;
    if (webContainerView_) webContainerView_->setFrame(platform::Rect(0, 0, width, webHeight));
    // For a panel 300 high the web area takes 260 and the line covers 259.5 to 260, over the web
    // area's last half point.
    if (separateLine_) separateLine_->setFrame(platform::Rect(0, webHeight - 0.5, width, 0.5));
    if (foldButton_) foldButton_->setFrame(platform::Rect(0, webHeight, kFoldAreaHeight, kFoldAreaHeight));
}

void TavAssetContainerView::layoutSubviews() {
    View::layoutSubviews();
    layoutParts();
}

void TavAssetContainerView::onFoldButtonClick(ui::Button&) {
    // The delegate may drop the last outside reference to the panel; this one keeps it alive until
    // the toggle is done.
    auto keep = shared_from_this();
    // Runs before the flag changes, so a delegate that reads the web area here still sees the
    // state from before the click.
    if (auto d = delegate.lock(); d && d->respondsToRefreshSuperViewFrame()) d->refreshSuperViewFrame();
    if (webContainerView()->hidden())
        onUnfoldAssetView();
    else
        onFoldAssetView();
}

void TavAssetContainerView::onFoldAssetView() {
    webContainerView()->setHidden(true);
    separateLine()->setHidden(true);
}

void TavAssetContainerView::onUnfoldAssetView() {
    webContainerView()->setHidden(false);
    separateLine()->setHidden(false);
}
