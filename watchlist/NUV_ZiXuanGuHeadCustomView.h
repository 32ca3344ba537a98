#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_ZiXuanGuHeadCustomViewDelegate;
class UQ_SkinCollector;
namespace platform::ui {
class ImageView;
class Label;
class TapGestureRecognizer;
} // namespace platform::ui

// The watch-list's two stacked header items (the watch-list news over the user's assets), each a title with an
// icon, on the index strip's cell colour; it sits in the index strip's last cell. Taps go to the delegate. Main
// thread only.
class NUV_ZiXuanGuHeadCustomView : public platform::ui::View {
    APP_OBJECT(NUV_ZiXuanGuHeadCustomView, platform::ui::View)

public:
    // Tags of the two halves; a tap reports the tag less the top's.
    static constexpr int64_t kTopItemTag = 1000;
    static constexpr int64_t kBottomItemTag = 1001;

    std::weak_ptr<NUV_ZiXuanGuHeadCustomViewDelegate> delegate;
    // Kept for the owner; the icons always come from their own skin images.
    std::string topImageName;
    std::string bottomImageName;

    // Each setter stores its value and lays the panel out again.
    void setTitleFont(const std::optional<platform::Font>& font);
    void setTopTitle(const std::string& title);
    void setBottomTitle(const std::string& title);
    // Kept; the drawing binds its own skin keys.
    void setTitleColor(const std::shared_ptr<UQ_SkinCollector>& color);
    void setContentView_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    const std::optional<platform::Font>& titleFont() const { return titleFont_; }
    const std::string& topTitle() const { return topTitle_; }
    const std::string& bottomTitle() const { return bottomTitle_; }
    const std::shared_ptr<UQ_SkinCollector>& titleColor() const { return titleColor_; }
    const std::shared_ptr<UQ_SkinCollector>& contentView_Color() const { return contentView_Color_; }

    void setFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;
    void setSubViewFrame();
    void viewClick(platform::ui::TapGestureRecognizer& tap);

    // An item's icon: sized to its image, centred on the title, then moved to x 10 (the menu view's items too).
    static void placeIcon(platform::ui::ImageView& icon, const platform::ui::Label& title);

    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::ui::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::ui::Label>& topTitleLabel() const { return topTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& bottomTitleLabel() const { return bottomTitleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& bottomImageView() const { return bottomImageView_; }

protected:
    NUV_ZiXuanGuHeadCustomView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    std::shared_ptr<platform::ui::View> makeItem(int64_t tag, std::shared_ptr<platform::ui::Label>& title,
                                                 std::shared_ptr<platform::ui::ImageView>& icon, const char* imageKey);

    std::optional<platform::Font> titleFont_;
    std::string topTitle_;
    std::string bottomTitle_;
    std::shared_ptr<UQ_SkinCollector> titleColor_;
    std::shared_ptr<UQ_SkinCollector> contentView_Color_;

    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::View> bottomView_;
    std::shared_ptr<platform::ui::Label> topTitleLabel_;
    std::shared_ptr<platform::ui::Label> bottomTitleLabel_;
    std::shared_ptr<platform::ui::ImageView> topImageView_;
    std::shared_ptr<platform::ui::ImageView> bottomImageView_;
};
