#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

class TavAccountTopViewDelegate {
public:
    virtual ~TavAccountTopViewDelegate() = default;
    virtual void onHeaderLoginButtonClick() = 0;
};

// The Me screen's account header: a picture of the day's market weather behind the client's name (a button that
// asks the delegate to log in), a one-line slogan and the weather text at the right. Main thread only.
class TavAccountTopView : public platform::ui::View {
    APP_OBJECT(TavAccountTopView, platform::ui::View)

public:
    static constexpr const char* kLoginTitle = "登录";
    static constexpr const char* kSloganText = "登录查看账户资产";
    static constexpr const char* kInitialWeatherText = "股市天气晴";
    // The ground the Me screen puts behind a new header, before any weather is known.
    static constexpr const char* kInitialImage = "image_suspended";

    // The weather types: not yet known, market closed, and the index's change up, flat and down.
    static constexpr uint64_t kWeatherUnknown = 0;
    static constexpr uint64_t kWeatherClosed = 1;
    static constexpr uint64_t kWeatherRise = 2;
    static constexpr uint64_t kWeatherSteady = 3;
    static constexpr uint64_t kWeatherCrash = 4;

    const std::shared_ptr<platform::ui::Button>& nameButton();
    const std::shared_ptr<platform::ui::Label>& sloganLabel();
    const std::shared_ptr<platform::ui::Label>& weatherLabel();
    const std::shared_ptr<platform::ui::ImageView>& bgImageView();
    uint64_t weatherType() const { return weatherType_; }

    void sloganResetText();
    // Shows the text and picture of a weather type, unless that type is already shown.
    void updateTopViewImageAndWeather(uint64_t type);
    // Types other than rise, steady and crash read as a closed market.
    static std::string getImageNameFromWeather(uint64_t type);
    static std::string getLabelTextFromWeather(uint64_t type);

    void onNameButtonClick();

    std::weak_ptr<TavAccountTopViewDelegate> delegate;

protected:
    TavAccountTopView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    std::shared_ptr<platform::ui::Button> nameButton_;
    std::shared_ptr<platform::ui::Label> sloganLabel_;
    std::shared_ptr<platform::ui::Label> weatherLabel_;
    std::shared_ptr<platform::ui::ImageView> bgImageView_;
    uint64_t weatherType_ = kWeatherUnknown;
};
