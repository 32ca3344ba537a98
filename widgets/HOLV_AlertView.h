#pragma once

#include "widgets/NUV_AlertView.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class ImageView;
}

// The app's standard modal alert: the base alert's presentation, button dispatch and dismissal with its own look
// (an optional picture standing above the panel, main and sub title, a body, and a one- or two-button row or a
// column of three). The factories store their delegate in a launch-wide slot until the next factory call, so that a
// delegate nobody else holds lives while its alert is up.
class HOLV_AlertView : public NUV_AlertView {
    APP_OBJECT(HOLV_AlertView, NUV_AlertView)

public:
    // --- Factories: none adds the alert to a window; the caller adds it to the key window ---
    // Portrait picture layout with a text body; shown (slides up).
    static std::shared_ptr<HOLV_AlertView>
    createAlertViewWithImageName(const std::string& imageName, double imageOriginY, const std::string& text,
                                 platform::TextAlignment labelTextAlignment, const std::string& mainTitle,
                                 const std::string& subTitle, const std::string& leftButton,
                                 const std::string& rightButton, int64_t tag,
                                 const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    // Landscape picture layout with a text body; shown (slides up).
    static std::shared_ptr<HOLV_AlertView>
    createHorAlertViewWithImageName(const std::string& imageName, double imageOriginY, const std::string& text,
                                    platform::TextAlignment labelTextAlignment, const std::string& mainTitle,
                                    const std::string& subTitle, const std::string& leftButton,
                                    const std::string& rightButton, int64_t tag,
                                    const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    // Portrait picture layout with a body of "|"-separated lines, one row each; shown (slides up).
    static std::shared_ptr<HOLV_AlertView>
    createAlertViewWithImageNameWithTexts(const std::string& imageName, double imageOriginY, const std::string& texts,
                                          const std::string& mainTitle, const std::string& subTitle,
                                          const std::string& leftButton, const std::string& rightButton, int64_t tag,
                                          const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    // Plain title and message; not shown.
    static std::shared_ptr<HOLV_AlertView>
    createAlertViewWithTitle(const std::string& title, const std::string& message,
                             platform::TextAlignment messageAlignment, const std::string& leftButtonText,
                             const std::string& rightButton, int64_t tag,
                             const std::shared_ptr<NUV_AlertViewDelegate>& delegate);
    // Three-button layout; not shown (it appears at once when added to the window).
    static std::shared_ptr<HOLV_AlertView>
    createAlertViewWithImageName(const std::string& imageName, double imageOriginY, const std::string& mainTitle,
                                 const std::string& subTitle, const std::string& cancleButtonTitle,
                                 const std::string& firstButtonTitle, const std::string& secondButtonTitle, int64_t tag,
                                 const std::shared_ptr<NUV_AlertViewDelegate>& delegate);

    // --- Layouts (each returns the alert built and placed, not shown) ---
    static std::shared_ptr<HOLV_AlertView>
    initLabelAlertViewWithTopImage(const std::string& imageName, double imageOriginY, const std::string& mainTitle,
                                   const std::string& subTitle, const std::shared_ptr<platform::ui::View>& middleView,
                                   const std::string& leftButton, const std::string& rightButton);
    static std::shared_ptr<HOLV_AlertView>
    initHorLabelAlertViewWithTopImage(const std::string& imageName, double imageOriginY, const std::string& mainTitle,
                                      const std::string& subTitle,
                                      const std::shared_ptr<platform::ui::View>& middleView,
                                      const std::string& leftButton, const std::string& rightButton);
    static std::shared_ptr<HOLV_AlertView> initAlertViewWithTitle(const std::string& title, const std::string& message,
                                                                  platform::TextAlignment alignment,
                                                                  const std::string& leftButtonTitle,
                                                                  const std::string& rightButtonTitle);
    // The origin is accepted and not used: the picture has a fixed place.
    static std::shared_ptr<HOLV_AlertView>
    initAlertViewWithTopImage(const std::string& imageName, double imageOriginY, const std::string& mainTitle,
                              const std::string& subTitle, const std::string& first, const std::string& second,
                              const std::string& cancel);

    // Bodies: a label for one line of text, else a scrolling text view (markup when it holds "</" or "/>").
    static std::shared_ptr<platform::ui::View> contentViewWithText(const std::string& text);
    static std::shared_ptr<platform::ui::View> contentHorViewWithText(const std::string& text);
    // The fade over the bottom edge of a body that may scroll, into the panel's colour of the skin shown.
    static std::shared_ptr<platform::ui::ImageView> gradientBar(const platform::Rect& frame);

protected:
    void createBaseBackView(const platform::Rect& rect);
    void createHoreBaseBackView(const platform::Rect& rect);
    void createTopImage(const std::string& name, const platform::Rect& rect);
    platform::Rect createMainTitle(const std::string& main, const std::optional<platform::Color>& mainColor,
                                   const platform::Font& mainFont, const std::string& sub,
                                   const std::optional<platform::Color>& subColor, const platform::Font& subFont,
                                   bool bottomLine, const platform::Rect& rect, int64_t gap);
    platform::Rect createOpeButton(const std::string& left, const std::string& right, const platform::Rect& rect);
    platform::Rect createCancleButton(const std::string& cancel, const std::string& first, const std::string& second,
                                      const platform::Rect& rect);
    void setDisplayFrame(const platform::Rect& rect);
    void setHorDisplayFrame(const platform::Rect& rect);

private:
    void buildLabelLayout(const std::string& imageName, double imageOriginY, const std::string& mainTitle,
                          const std::string& subTitle, const std::shared_ptr<platform::ui::View>& middleView,
                          const std::string& leftButton, const std::string& rightButton);
    void buildHorLabelLayout(const std::string& imageName, double imageOriginY, const std::string& mainTitle,
                             const std::string& subTitle, const std::shared_ptr<platform::ui::View>& middleView,
                             const std::string& leftButton, const std::string& rightButton);
    void buildPlainLayout(const std::string& title, const std::string& message, platform::TextAlignment alignment,
                          const std::string& left, const std::string& right);
    void buildThreeButtonLayout(const std::string& imageName, const std::string& mainTitle, const std::string& subTitle,
                                const std::string& first, const std::string& second, const std::string& cancel);
    void separator(const platform::Rect& frame, const std::optional<platform::Color>& color);

    // The button column's spacing: above its first button, between buttons, below its last.
    struct StackSpacing {
        double top = 25, gap = 20, foot = 22;
    };
    StackSpacing stack_;
};
