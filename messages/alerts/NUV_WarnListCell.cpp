#include "messages/alerts/NUV_WarnListCell.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_WarnOrderData.h"
#include "platform/core/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cstdio>

namespace ui = platform::ui;

namespace {

constexpr const char* kTextColor = "YuJing_Color_FontColor_DisInfo";

// Widths grow with a wider screen and heights with a taller one, unrounded; neither shrinks.
double widthScaled(double length) { return length * design_scale::widthFactor(); }
double heightScaled(double length) { return length * design_scale::heightFactor(); }

std::shared_ptr<ui::Label> makeLabel(const char* fontSize, platform::TextAlignment alignment) {
    auto label = ui::Label::create();
    label->setFont(NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Six"), NUV_Skin::FontSize(fontSize)));
    label->setTextAlignment(alignment);
    if (auto color = NUV_Skin::color(kTextColor)) label->setTextColor(*color);
    return label;
}

// The template of a level condition: by kind (price or change ratio), direction and whether it is an index.
const char* levelTemplate(int64_t serviceId, const std::string& up, bool index) {
    struct Row {
        int64_t serviceId;
        const char* up;
        const char* index;
        const char* security;
    };
    static constexpr Row kRows[] = {
        {8201, "1", "ZX_WarnSet_List_IndexRiseTo", "ZX_WarnSet_List_PriRiseTo"},
        {8201, "2", "ZX_WarnSet_List_IndexFallDown", "ZX_WarnSet_List_PriFallDown"},
        {8202, "1", "ZX_WarnSet_List_IndexBulkageRiseTo", "ZX_WarnSet_List_BulkageRiseTo"},
        {8202, "2", "ZX_WarnSet_List_IndexBulkageFallDown", "ZX_WarnSet_List_BulkageFallDown"},
    };
    for (const auto& row : kRows)
        if (row.serviceId == serviceId && up == row.up) return index ? row.index : row.security;
    return nullptr;
}

} // namespace

std::shared_ptr<NUV_WarnListCell> NUV_WarnListCell::cellWithTableView(ui::TableView& tableView) {
    auto cell =
        std::dynamic_pointer_cast<NUV_WarnListCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = create(ui::TableViewCellStyle::Subtitle, std::string(kReuseIdentifier));
    return cell;
}

std::string NUV_WarnListCell::getYuJingContent(const NUV_WarnOrderData& condition) {
    constexpr int64_t kChangeRatio = 8202, kChangeStop = 8207;
    const int64_t serviceId = platform::text::integerValue(condition.serviceId.value_or(""));
    if (serviceId == kChangeStop) return NUV_LocalizedText("ZX_WarnSet_List_ChangeStop");
    const char* key = levelTemplate(serviceId, condition.up.value_or(""), condition.productType == "2");
    if (!key) return "";
    // Single precision, as the service's levels are kept.
    float level = platform::text::floatValue(condition.price.value_or(""));
    if (serviceId == kChangeRatio) level *= 100;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(level));
    const std::string number = buffer;
    std::string text = NUV_LocalizedText(key);
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + number.size()))
        text.replace(at, 1, number);
    return text;
}

void NUV_WarnListCell::initWithStyle(ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setUpUI();
}

void NUV_WarnListCell::setUpUI() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (auto color = NUV_Skin::color("YuJing_Color_WarnListCell_Background")) setBackgroundColor(*color);
    auto name = makeLabel("FontSize_6", platform::TextAlignment::Left);
    auto detail = makeLabel("FontSize_6", platform::TextAlignment::Left);
    auto notice = makeLabel("FontSize_8", platform::TextAlignment::Right);
    auto icon = ui::ImageView::create();
    icon->setContentMode(ui::ContentMode::Center);
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{name, detail, notice, icon})
        contentView()->addSubview(view);
    stockNameLabel = name;
    warnDetailLabel = detail;
    noticeTypeLabel = notice;
    iconView = icon;
    placeSubviews();
}

void NUV_WarnListCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    placeSubviews();
}

// By the cell's own size whenever it changes: a new cell is smaller than its row.
void NUV_WarnListCell::placeSubviews() {
    auto name = stockNameLabel.lock();
    auto detail = warnDetailLabel.lock();
    auto notice = noticeTypeLabel.lock();
    auto icon = iconView.lock();
    if (!name || !detail || !notice || !icon) return;
    const auto size = bounds().size;
    const double f = widthScaled(20), g = size.width - widthScaled(24), o = widthScaled(80), b = g - f - o;
    const double d = widthScaled(12);
    icon->setFrame(platform::Rect{g - f, (size.height - f) / 2, f, f});
    notice->setFrame(platform::Rect{b, size.height - heightScaled(20), o, heightScaled(20)});
    name->setFrame(platform::Rect{d, heightScaled(9), b, heightScaled(12)});
    detail->setFrame(platform::Rect{d, name->frame().maxY() + heightScaled(5), b, heightScaled(12)});
}

void NUV_WarnListCell::setWarnData(const std::shared_ptr<NUV_WarnOrderData>& condition) {
    if (!condition) return;
    if (auto name = stockNameLabel.lock())
        name->setText(condition->stockName.value_or("") + condition->stockCode.value_or(""));
    if (auto detail = warnDetailLabel.lock()) detail->setText(getYuJingContent(*condition));
    if (auto notice = noticeTypeLabel.lock()) notice->setText(NUV_LocalizedText("ZX_WarnSet_List_NoteType"));
    if (auto icon = iconView.lock())
        icon->setImage(NUV_CustomSVGImage::imageName(kNoteIconName,
                                                     NUV_Skin::getColorString("YuJing_Color_WarnList_Note"),
                                                     std::nullopt, platform::Size{kNoteIconSize, kNoteIconSize}));
}
