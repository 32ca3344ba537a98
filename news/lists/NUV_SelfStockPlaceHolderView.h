#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A picture and one line for an empty news list: 1 watch-list news, 2 news, 3 collections (any other type the news
// text). It keeps a reload callback for its owner; nothing in the view runs it.
class NUV_SelfStockPlaceHolderView : public platform::ui::View {
    APP_OBJECT(NUV_SelfStockPlaceHolderView, platform::ui::View)

public:
    ~NUV_SelfStockPlaceHolderView() override;
    void initWithFrame(const platform::Rect& frame, int64_t holderType, std::function<void()> reloadBlock);

    int64_t holderType = 0;
    std::function<void()> reloadButtonClickBlock;
    std::shared_ptr<platform::ui::ImageView> emptyOverlayImageView;
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }

    // The line a type shows.
    static std::string textForHolderType(int64_t type);

protected:
    NUV_SelfStockPlaceHolderView();
    void init(const platform::Rect& frame, int64_t type, std::function<void()> reloadBlock) {
        initWithFrame(frame, type, std::move(reloadBlock));
    }

private:
    void sharedInit();

    std::shared_ptr<platform::ui::Label> textLabel_;
};
