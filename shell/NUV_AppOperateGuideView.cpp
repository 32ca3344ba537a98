/*
 * Builds the whole guide in initWithFrame: it picks the picture names, lays one image view per
 * name side by side in a paging scroll view and puts a clear button over the last page. The number
 * of names sets both the content width and the button's offset. A tap goes through
 * performSelectorToDissmiss to the weakly held delegate and does nothing once that is gone.
 */
#include "shell/NUV_AppOperateGuideView.h"

#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/language/NUV_LanguageManager.h"
#include "startup/settings/NUV_ConfigManager.h"

using platform::Rect;
namespace ui = platform::ui;

std::vector<std::string> NUV_AppOperateGuideView::guideImageNames() {
    std::vector<std::string> names;
    auto config = NUV_ConfigManager::getInstance();
    // The built-in names replace the panel only as a whole, when it is missing, not an array or
    // empty; a single bad entry does not bring them in.
    if (auto panel =
            config->functionsArrWithPanelID(NUV_ConfigManager::kOperGuidePanel, NUV_ConfigManager::kOnlineType);
        panel && panel->isArray() && !panel->empty()) {
        // An entry without a usable icon keeps its page, blank.
        for (const auto& entry : *panel->arrayPtr())
            names.push_back(NUV_ConfigManager::functionNolPicPath(entry).value_or(""));
    } else {
        names = {"operateGuide0", "operateGuide1", "operateGuide2", "operateGuide3"};
    }
    // "/a/b.png" becomes "/a/biphonex.png". The built-in names have no ".png" and blank names have
    // nothing to replace, so both pass through unchanged.
    if (ui::Screen::main().hasNotch())
        for (auto& name : names) name = platform::text::replacingOccurrences(name, ".png", "iphonex.png");
    return names;
}

void NUV_AppOperateGuideView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    pageImageNames_ = guideImageNames();
    const double w = frame.size.width, h = frame.size.height;
    const double count = double(pageImageNames_.size());

    scrollView_ = ui::ScrollView::create(frame);
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(sharedAs<NUV_AppOperateGuideView>());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentSize({w * count, h});
    addSubview(scrollView_);

    for (size_t i = 0; i < pageImageNames_.size(); ++i) {
        const std::string& name = pageImageNames_[i];
        auto page = ui::ImageView::create(Rect{w * double(i), 0, w, h});
        // The art is drawn for an upright screen: a taller upright screen fills with it (its sides keep a margin
        // wide enough to lose a little), a screen on its side shows it whole; never stretched.
        page->setContentMode(h > w ? ui::ContentMode::ScaleAspectFill : ui::ContentMode::ScaleAspectFit);
        // Aspect fill can draw beyond the view's sides, which would spill onto the neighbouring
        // pages.
        page->setClipsToBounds(true);
        // A leading slash tells a file path from a picture name. The empty check must come first,
        // because front() on an empty string is undefined.
        page->setImage(!name.empty() && name.front() == '/' ? platform::Image::fromFile(name)
                                                            : NUV_LanguageManager::imageNamed(name));
        scrollView_->addSubview(page);
    }

    // The last page's lower quarter, measured on the screen.
    const Rect screen = ui::Screen::main().bounds();
    dismissButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // With four pages on a 400 by 800 screen this is x 1200, y 600, 400 wide and 200 high. It
    // lines up with the last page when the view's frame has the screen's size.
    dismissButton_->setFrame(
        {screen.size.width * (count - 1), screen.size.height * 0.75, screen.size.width, screen.size.height * 0.25});
    dismissButton_->setBackgroundColor(platform::Color::clearColor());
    dismissButton_->addTarget(sharedAs<NUV_AppOperateGuideView>(),
                              &NUV_AppOperateGuideView::dismissAppOperateGuideBtnDidClick,
                              ui::ControlEventTouchUpInside);
    // Added after the pages so that it lies in front of the last one and gets the tap.
    scrollView_->addSubview(dismissButton_);
}

void NUV_AppOperateGuideView::dismissAppOperateGuideBtnDidClick() { performSelectorToDissmiss(); }

void NUV_AppOperateGuideView::performSelectorToDissmiss() {
    if (auto target = delegate.lock()) target->dismissAppOperateGuideView();
}

void NUV_AppOperateGuideView::scrollViewDidEndDecelerating(ui::ScrollView&) {}
