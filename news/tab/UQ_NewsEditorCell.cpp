#include "news/tab/UQ_NewsEditorCell.h"

#include "foundation/NUV_LocalizedText.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

namespace ui = platform::ui;
using platform::Rect;

namespace {
constexpr double kMargin = 15;
constexpr double kHandleTop = 19, kHandleWidth = 20, kHandleHeight = 10;
constexpr double kTitleTop = 12;
constexpr double kSwitchWidth = 51, kSwitchHeight = 31;
} // namespace

void UQ_NewsEditorCell::initWithStyle(ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier) {
    ui::TableViewCell::initWithStyle(style, reuseIdentifier);
    setContentUI();
    setContentAutoLayout();
}

void UQ_NewsEditorCell::setContentUI() {
    UQ_Skin::setUq_backgroundColorCollector(*contentView(),
                                            UQ_SkinCollector::colorCollector("HangQing_Color_CollectionBackground"));
    dragBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    dragBtn->setImage(platform::Image::named("News_EditorList_tuodong"), ui::ControlStateNormal);
    // The handle only shows where the row can be taken; the press goes to the table.
    dragBtn->setUserInteractionEnabled(false);
    contentView()->addSubview(dragBtn);

    titleLa = ui::Label::create();
    titleLa->setTextAlignment(platform::TextAlignment::Left);
    titleLa->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 16));
    // The rows' texts take the list colours: the bar's text colours are made for the bar's background.
    UQ_Skin::setUq_textColorCollector(*titleLa, UQ_SkinCollector::colorCollector("News_FontColor_ListCellTitle"));
    contentView()->addSubview(titleLa);

    contentLa = ui::Label::create();
    contentLa->setTextAlignment(platform::TextAlignment::Left);
    contentLa->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(14)));
    UQ_Skin::setUq_textColorCollector(*contentLa, UQ_SkinCollector::colorCollector("Gen_Label_Text_level2"));
    contentView()->addSubview(contentLa);

    selectedSW = ui::Switch::create();
    selectedSW->addTarget(sharedAs<UQ_NewsEditorCell>(), &UQ_NewsEditorCell::selectedSWAction,
                          ui::ControlEventValueChanged);
    contentView()->addSubview(selectedSW);

    bottomView = ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(*bottomView,
                                            UQ_SkinCollector::colorCollector("News_List_SeparatorLine_Color"));
    contentView()->addSubview(bottomView);
}

void UQ_NewsEditorCell::setContentAutoLayout() { setNeedsLayout(); }

void UQ_NewsEditorCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    dragBtn->setFrame(Rect(kMargin, kHandleTop, kHandleWidth, kHandleHeight));
    const double left = kMargin + kHandleWidth + kMargin;
    const double switchX = bounds.size.width - kMargin - kSwitchWidth;
    selectedSW->setFrame(Rect(switchX, (bounds.size.height - kSwitchHeight) / 2, kSwitchWidth, kSwitchHeight));
    const double textWidth = std::max(0.0, switchX - left);
    const double titleHeight = titleLa->font().lineHeight();
    titleLa->setFrame(Rect(left, kTitleTop, textWidth, titleHeight));
    contentLa->setFrame(Rect(left, kTitleTop + titleHeight, textWidth, contentLa->font().lineHeight()));
    bottomView->setFrame(Rect(left, bounds.size.height - 1, switchX + kSwitchWidth - left, 1));
}

void UQ_NewsEditorCell::setEditorModel(const std::shared_ptr<UQ_NewsEditorModel>& model) {
    const bool fixed = model->bSelected.value_or("") == "0";
    const bool open = model->isOpen.value_or("") == "1";
    selectedSW->setHidden(fixed);
    selectedSW->setOn(fixed || open);
    dragBtn->setHidden(!fixed && !open);
    titleLa->setText(NUV_LocalizedText(model->titleName.value_or("")));
    contentLa->setText(NUV_LocalizedText(model->contentStr.value_or("")));
}

void UQ_NewsEditorCell::selectedSWAction(ui::Switch& sender) {
    dragBtn->setHidden(!sender.on());
    if (block) block(sender.on());
}
