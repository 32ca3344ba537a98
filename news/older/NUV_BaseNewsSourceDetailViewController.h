#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/ActionSheet.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/OlderNewsDetailScreen.h"
#include "stock_detail/NUV_StockInfoToolBarDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class BarButtonItem;
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
} // namespace platform::ui
class NUV_LabelAlignmentHor;
class NUV_StockInfoToolBar;
class NUV_ZiXunContentRes;

// One item of the older news service shown natively: title, time and source, the text and a disclaimer in a
// scroll view, a font-size button in the bar and a toolbar with a share item. The item comes from the older cache
// or the content request. Main thread only.
class NUV_BaseNewsSourceDetailViewController : public NUV_BaseViewController,
                                               public platform::ui::ActionSheetDelegate,
                                               public NUV_StockInfoToolBarDelegate,
                                               public OlderNewsDetailScreen {
    APP_OBJECT(NUV_BaseNewsSourceDetailViewController, NUV_BaseViewController)

public:
    // Shared by every older detail page: true shows the base sizes, false the base sizes made bigger.
    static constexpr const char* kBigFontKey = "BIGFONT";
    static constexpr size_t kShareDescriptionLength = 21;

    std::shared_ptr<NUV_ZiXunContentRes> resData;
    bool bPushInto = false;
    bool bFormXGZX = false;
    std::shared_ptr<platform::ui::BarButtonItem> fontButton;

    void setResData(const std::shared_ptr<NUV_ZiXunContentRes>& item) { resData = item; }
    void setBPushInto(bool pushed) override { bPushInto = pushed; }
    // The pushed text as the item shown, with no source.
    void setPushedText(const std::string& title, const std::string& time, const std::string& content) override;
    void setBFormXGZX(bool fromNewShares) { bFormXGZX = fromNewShares; }
    const std::string& titleID() const { return titleID_; }

    void setContentWithZiXunContentRes(const std::shared_ptr<NUV_ZiXunContentRes>& item);
    void setSubViewFrame();
    std::shared_ptr<NUV_StockInfoToolBar> createToolView();
    std::vector<int64_t> getStockInfoToolBarTagArray() const { return {0, 0, 0, 10}; }
    void setNavBarRightFontSetButton();
    void fontButtonClick();
    static std::string fontButtonImageName(bool big);
    void reSetFont(bool big);
    void NUV_FontSwitchStatusChange(bool big);
    void NUV_StockInfoToolBarDidClick(const std::shared_ptr<NUV_ToolBarItem>& item) override;
    void shareAction();
    void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& sheet, int64_t buttonIndex) override;
    // The first characters of the item's text, never splitting one.
    static std::string shareDescription(const std::string& content);
    void changeHOLVPersonalityNav();
    void HOLVNavItemClickBack();

    void reciveData(const platform::Value& data, int64_t msgID) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void createView(const platform::Rect& frame) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // For tests and snapshots.
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& timeSourceLabel() const { return timeSourceLabel_; }
    const std::shared_ptr<NUV_LabelAlignmentHor>& textLabel() const { return textLabel_; }
    const std::shared_ptr<platform::ui::Label>& disclaimerContentLabel() const { return disclaimerContentLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& disclaimerImage() const { return disclaimerImage_; }
    const std::shared_ptr<platform::ui::ScrollView>& textScrollView() const { return textScrollView_; }
    const std::shared_ptr<NUV_StockInfoToolBar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<platform::ui::Button>& fontSetButton() const { return fontSetButton_; }

protected:
    NUV_BaseNewsSourceDetailViewController();

    // The sizes of the page's texts; a subclass replaces those it draws otherwise.
    virtual void setSizes();

    std::string titleID_;
    double fRowSpace_ = 0;
    double fTitleSmallFontSize_ = 0;
    double fTimeSmallFontSize_ = 0;
    double fTextSmallFontSize_ = 0;
    double fBigFontAddSize_ = 2;
    bool fSupportBottomBar_ = true;

private:
    void setTextViewWithText(const std::string& text, double lineSpacing);
    platform::Font textFont(double size) const;

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> timeSourceLabel_;
    std::shared_ptr<platform::ui::Label> lineLabel_;
    std::shared_ptr<NUV_LabelAlignmentHor> textLabel_;
    std::shared_ptr<platform::ui::View> disclaimerView_;
    std::shared_ptr<platform::ui::ImageView> disclaimerImage_;
    std::shared_ptr<platform::ui::Label> disclaimerTitleLabel_;
    std::shared_ptr<platform::ui::Label> disclaimerContentLabel_;
    std::shared_ptr<platform::ui::ScrollView> textScrollView_;
    std::shared_ptr<NUV_StockInfoToolBar> toolbar_;
    std::shared_ptr<platform::ui::Button> fontSetButton_;
    // The text the label reports: the category and the content, as measured for the layout.
    std::string measuredText_;
};
