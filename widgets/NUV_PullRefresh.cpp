#include "widgets/NUV_PullRefresh.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

#include <vector>

namespace ui = platform::ui;

namespace {
constexpr int kRefreshImageCount = 24;
// Mid grey: readable on the light and the night list grounds alike (3.7:1 and 4.7:1).
constexpr const char* kFooterTextColor = "858585";

// Read from their files, past the image cache: the header is made once per list.
std::vector<std::shared_ptr<platform::Image>> refreshImages() {
    std::vector<std::shared_ptr<platform::Image>> images;
    auto bundle = platform::Bundle::main();
    for (int i = 0; i < kRefreshImageCount; ++i) {
        auto path = bundle->pathForResource("RefreshImage_" + std::to_string(i), "png");
        if (!path) continue;
        if (auto image = platform::Image::fromFile(*path)) images.push_back(image);
    }
    return images;
}
} // namespace

std::shared_ptr<ui::RefreshHeader> NUV_PullRefresh::makeHeader() {
    auto header = ui::RefreshHeader::create();
    const auto images = refreshImages();
    for (auto state : {ui::RefreshState::Idle, ui::RefreshState::Pulling, ui::RefreshState::Refreshing})
        header->setImages(images, state);
    header->setLastUpdatedTimeLabelHidden(true);
    header->setStateLabelHidden(true);
    return header;
}

std::shared_ptr<ui::RefreshBackFooter> NUV_PullRefresh::makeBackFooter() {
    auto footer = ui::RefreshBackFooter::create();
    footer->stateLabel()->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString(kFooterTextColor));
    return footer;
}

std::shared_ptr<ui::RefreshAutoFooter> NUV_PullRefresh::makeAutoFooter() {
    auto footer = ui::RefreshAutoFooter::create();
    footer->stateLabel()->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString(kFooterTextColor));
    return footer;
}
