#include "widgets/NUV_ProgressView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ProgressOverlay.h"

namespace ui = platform::ui;

namespace {
constexpr double kBottomDimmingAlpha = 0.1;
}

void NUV_ProgressView::showTextDialog(const std::string& text, const std::shared_ptr<ui::View>& view,
                                      uint32_t showTime) {
    if (!view) return;
    auto overlay = ui::ProgressOverlay::showAddedTo(*view, true);
    overlay->setLabelText(text);
    overlay->setMode(ui::ProgressOverlayMode::Text);
    std::weak_ptr<ui::ProgressOverlay> weak = overlay;
    platform::RunLoop::main().postDelayed(double(showTime), [weak] {
        if (auto o = weak.lock()) o->hideAnimated(true);
    });
}

void NUV_ProgressView::showtextDialogAtButtom(const std::string& text, const std::shared_ptr<ui::View>& view,
                                              uint32_t showTime) {
    if (!view) return;
    auto overlay = ui::ProgressOverlay::showAddedTo(*view, true);
    overlay->setMode(ui::ProgressOverlayMode::Text);
    overlay->setDimmingColor(platform::Color::white(0, kBottomDimmingAlpha));
    overlay->setLabelText(text);
    overlay->setOffset({0, ui::ProgressOverlay::kMaxOffset});
    overlay->hideAnimated(true, double(showTime));
}

void NUV_ProgressView::showProgressDialog(const std::optional<std::string>& text,
                                          const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    auto overlay = ui::ProgressOverlay::showAddedTo(*view, true);
    overlay->setLabelText(text.value_or(""));
    overlay->setMode(ui::ProgressOverlayMode::Indeterminate);
}

void NUV_ProgressView::hideProgressDialogInView(const std::shared_ptr<ui::View>& view) {
    if (auto overlay = hudInView(view)) overlay->hideAnimated(true);
}

void NUV_ProgressView::hideAllProgressDialogInView(const std::shared_ptr<ui::View>& view) {
    for (const auto& overlay : allHUDsForView(view)) {
        overlay->setRemoveFromSuperViewOnHide(true);
        overlay->hideAnimated(true);
    }
}

std::shared_ptr<ui::ProgressOverlay> NUV_ProgressView::hudInView(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    const auto& subviews = view->subviews();
    // One already fading out counts as gone, so that two hides in a row take two overlays.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto overlay = std::dynamic_pointer_cast<ui::ProgressOverlay>(*it); overlay && !overlay->isHiding())
            return overlay;
    return nullptr;
}

std::vector<std::shared_ptr<ui::ProgressOverlay>>
NUV_ProgressView::allHUDsForView(const std::shared_ptr<ui::View>& view) {
    std::vector<std::shared_ptr<ui::ProgressOverlay>> out;
    if (!view) return out;
    for (const auto& v : view->subviews())
        if (auto overlay = std::dynamic_pointer_cast<ui::ProgressOverlay>(v)) out.push_back(overlay);
    return out;
}
