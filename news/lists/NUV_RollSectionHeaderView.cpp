/*
 * Draws a section title centred in a label that covers the whole view. Colours are chosen once, at
 * creation, so a change of night mode needs a new view.
 */
#include "news/lists/NUV_RollSectionHeaderView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/ui/Label.h"

APP_REGISTER_CLASS(NUV_RollSectionHeaderView);

NUV_RollSectionHeaderView::NUV_RollSectionHeaderView() = default;
NUV_RollSectionHeaderView::~NUV_RollSectionHeaderView() = default;

void NUV_RollSectionHeaderView::initWithFrame(const platform::Rect& frame) {
    platform::ui::View::initWithFrame(frame);
    setBackgroundColor(platform::Color::clearColor());
    const bool night = NUV_NewsNightThemeManager::isNightMode();
    // Takes the size of the moment; nothing here resizes the label if the view's frame changes
    // later.
    contentLabel_ = platform::ui::Label::create(bounds());
    contentLabel_->setTextAlignment(platform::TextAlignment::Center);
    contentLabel_->setFont(platform::Font::systemFont(12));
    contentLabel_->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(night ? "191724" : "f3f3f3"));
    contentLabel_->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString(night ? "5a6773" : "888888"));
    addSubview(contentLabel_);
}

// Needs initWithFrame to have run, since that is what makes the label.
void NUV_RollSectionHeaderView::setTitle(const std::string& title) { contentLabel_->setText(title); }
