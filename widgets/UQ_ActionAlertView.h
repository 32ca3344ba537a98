#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"
#include "widgets/UQ_ActionAlertViewDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The activity pop-up: a full-screen dimmed backdrop announcing a promotion, either as a panel with a title, a
// short text, a close button and the action button "去看看" (the text form), or as a picture that is itself the
// action button, with a close button under it (the picture form). The creator sets the record and the action
// block, sets the settings store's isShowingActionView and adds the pop-up to its view. Closing, or the action
// with a block set, removes the pop-up and clears isShowingActionView; the action without a block does nothing.
class UQ_ActionAlertView : public platform::ui::View {
    APP_OBJECT(UQ_ActionAlertView, platform::ui::View)

public:
    using ActionBlock = std::function<void(const std::optional<platform::ValueDictionary>& record)>;

    static constexpr int64_t kDeleteButtonTag = 10001;
    static constexpr int64_t kActionButtonTag = 10002;

    void addDisplayViewOnSuperViewWithDic(const std::optional<platform::ValueDictionary>& record);
    // The text without its tags; a "<" without a ">" after it stays.
    static std::string removeHTML(const std::string& text);
    void setSubviewsLayout();
    void addPicturActionOnSuperView();
    void btnActionClick(platform::ui::Button& button);
    void layoutSubviews() override;

    std::weak_ptr<UQ_ActionAlertViewDelegate> uq_delegate;
    std::optional<platform::ValueDictionary> sourceDic;
    ActionBlock actionBlock;

    // The panel of the text form; null in the picture form.
    const std::shared_ptr<platform::ui::View>& displayView() const { return displayView_; }
    // Made on first access.
    const std::shared_ptr<platform::ui::Label>& titleLa();
    const std::shared_ptr<platform::ui::Label>& contentLa();
    const std::shared_ptr<platform::ui::Button>& deleteBtn();
    const std::shared_ptr<platform::ui::Button>& nextBtn();
    const std::shared_ptr<platform::ui::Button>& imageBtn();

protected:
    UQ_ActionAlertView() = default;
    // create(record, frame): the text form for the record ("title", "content"); without a record only the dimmed
    // backdrop.
    void init(const std::optional<platform::ValueDictionary>& record, const platform::Rect& frame);
    // create(picture, frame): the picture form.
    void init(const std::shared_ptr<platform::Image>& picture, const platform::Rect& frame);

private:
    void initBackdrop(const platform::Rect& frame);
    std::shared_ptr<platform::ui::Button> makeButton(int64_t tag);
    void close();

    std::shared_ptr<platform::ui::View> displayView_;
    std::shared_ptr<platform::ui::Label> titleLa_;
    std::shared_ptr<platform::ui::Label> contentLa_;
    std::shared_ptr<platform::ui::Button> deleteBtn_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
    std::shared_ptr<platform::ui::Button> imageBtn_;
};
