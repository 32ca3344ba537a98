/*
 * Keeps two images and puts one of them in the button's normal-state background when the state is
 * set.
 */
#include "widgets/NUV_ChooseButton.h"

#include "platform/graphics/Image.h"

void NUV_ChooseButton::setSelectImage(const std::shared_ptr<platform::Image>& selectImage,
                                      const std::shared_ptr<platform::Image>& nolSelectImage) {
    // Only stored: the background changes at the next setBSelect.
    selImage = selectImage;
    nolImage = nolSelectImage;
}

void NUV_ChooseButton::setBSelect(bool select) {
    bSelect_ = select;
    setBackgroundImage(select ? selImage : nolImage, platform::ui::ControlStateNormal);
}
