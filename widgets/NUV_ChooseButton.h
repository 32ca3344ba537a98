#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>

namespace platform {
class Image;
}

// A check box: shows the ticked or the unticked background image and carries the index path of its table row. It
// never flips its own state; the screen's action does that through setBSelect.
class NUV_ChooseButton : public platform::ui::Button {
    APP_OBJECT(NUV_ChooseButton, platform::ui::Button)

public:
    // A custom-type check box with the frame, the tag and the action for touch-up-inside; it shows no image until
    // setBSelect is called.
    template <class T, class S>
    static std::shared_ptr<NUV_ChooseButton>
    nuv_createChooseButton(const platform::Rect& frame, const std::shared_ptr<platform::Image>& noSelectImg,
                           const std::shared_ptr<platform::Image>& selectImg, int64_t tag,
                           const std::shared_ptr<T>& target, void (T::*selector)(S&)) {
        auto button = create();
        button->setSelectImage(selectImg, noSelectImg);
        button->setFrame(frame, tag, target, selector);
        return button;
    }

    // The ticked and the unticked image.
    void setSelectImage(const std::shared_ptr<platform::Image>& selectImage,
                        const std::shared_ptr<platform::Image>& nolSelectImage);
    using platform::ui::Button::setFrame;
    template <class T, class S>
    void setFrame(const platform::Rect& frame, int64_t tag, const std::shared_ptr<T>& target, void (T::*selector)(S&)) {
        setFrame(frame);
        setTag(tag);
        addTarget(target, selector, platform::ui::ControlEventTouchUpInside);
    }

    bool bSelect() const { return bSelect_; }
    // Stores the state and shows the ticked or the unticked image.
    void setBSelect(bool select);

    std::shared_ptr<platform::Image> selImage;
    std::shared_ptr<platform::Image> nolImage;
    // The row the button belongs to, set by the screen.
    std::optional<platform::IndexPath> indexPath;

private:
    bool bSelect_ = false;
};
