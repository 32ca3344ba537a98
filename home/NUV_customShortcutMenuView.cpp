#include "home/NUV_customShortcutMenuView.h"

#include "foundation/NUV_LocalizedText.h"
#include "home/NUV_customShortcutMenuModel.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

namespace {
// The 375-point design's lengths, by the screen's short side: on its side the board keeps its upright sizes.
double scaled(double v) { return design_scale::scaled(v); }
platform::Color grey(int value) { return platform::Color::rgba(value / 255.0, value / 255.0, value / 255.0); }

// The board's lines, section titles and bands: the light greys by day, the night skin's own colours by night.
struct Palette {
    platform::Color line, titleText, titleBack, band;
};
Palette palette() {
    if (NUV_Skin::skinType() != 1)
        return {grey(217), grey(85), platform::Color::rgba(223 / 255.0, 224 / 255.0, 226 / 255.0), grey(245)};
    auto skin = [](const char* key, platform::Color fallback) { return NUV_Skin::color(key).value_or(fallback); };
    return {skin("HomeMenu_Color_Separator", grey(42)), skin("Gen_Label_Text_level2", grey(163)),
            platform::Color::rgba(0x1A / 255.0, 0x1D / 255.0, 0x24 / 255.0), skin("General_View_BG_Color", grey(17))};
}
constexpr double kTitleHeight = 28;
constexpr double kBandHeight = 8;
constexpr size_t kPerRow = 4;
constexpr size_t kPerGroup = 8;
} // namespace

void NUV_customShortcutMenuView::initWithFrame(const platform::Rect& frame, Models add, Models noAdd,
                                               const std::optional<platform::Color>& addBack,
                                               const std::optional<platform::Color>& noAddBack,
                                               const std::optional<platform::Color>& title) {
    ScrollView::initWithFrame(frame);
    // A touch on a tile reaches the board at once, so a drag holds the board still before it can scroll.
    setDelaysContentTouches(false);
    addArray = std::move(add);
    noAddArray = std::move(noAdd);
    addEditBackColor = addBack;
    noAddEditBackColor = noAddBack;
    editTitColor = title;
    createView();
}

void NUV_customShortcutMenuView::showTitle(ui::Label& label, const std::string& title, size_t count) {
    const auto parts = platform::text::components(title, "#");
    if (parts.size() == 2)
        label.setText(platform::text::format("    %@%lu%@", parts[0], uint64_t(count), parts[1]));
    else
        label.setText(title);
}

void NUV_customShortcutMenuView::setAddTitle(const std::string& title) {
    addTitle = title;
    if (addTitleLabel) showTitle(*addTitleLabel, addTitle, addArray.size());
}

void NUV_customShortcutMenuView::setNoAddTitle(const std::string& title) {
    noAddTitle = title;
    if (noAddTitleLabel) showTitle(*noAddTitleLabel, noAddTitle, noAddArray.size());
}

void NUV_customShortcutMenuView::createView() {
    for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(subviews())) sub->removeFromSuperview();
    addTagFrameArray.clear();
    noAddTagFrameArray.clear();
    lineYs.clear();
    const double W = bounds().size.width;
    const double L = scaled(12), g = scaled(8), R = scaled(10), t = scaled(13), s = scaled(18);
    const double w = (W - L - 3 * g - R) / 4, h = w / 2;
    const Palette colours = palette();
    auto line = [&](double y) {
        auto v = ui::View::create(platform::Rect(0, y, W, 0.5));
        v->setBackgroundColor(colours.line);
        addSubview(v);
        lineYs.push_back(y);
    };
    auto titleLabel = [&](double y) {
        auto label = ui::Label::create(platform::Rect(0, y, W, kTitleHeight));
        label->setTextColor(colours.titleText);
        label->setBackgroundColor(colours.titleBack);
        label->setFont(platform::Font::systemFont(12));
        addSubview(label);
        return label;
    };
    // Lays out one section's tiles from the top row's y; the y of the last tile, or nothing.
    auto section = [&](const Models& models, double top, int64_t base, bool add, std::vector<Slot>& slots) {
        std::optional<double> lastY;
        for (size_t i = 0; i < models.size(); ++i) {
            const double x = L + (g + w) * double(i % kPerRow);
            const double y = top + (t + h) * double(i / kPerRow) + (s + 0.5) * double(i / kPerGroup);
            if (i > 0 && i % kPerGroup == 0) line(y - t - 0.5);
            auto tile =
                createMenuCellWithFrame(platform::Rect(x, y, w, h), models[i],
                                        add ? addEditBackColor : noAddEditBackColor, editTitColor, base + int64_t(i));
            tile->setBAdd(add);
            addSubview(tile);
            slots.push_back({base + int64_t(i), tile->center()});
            lastY = y;
        }
        return lastY;
    };

    addTitleLabel = titleLabel(0);
    showTitle(*addTitleLabel, addTitle, addArray.size());
    line(kTitleHeight);
    const double y0 = kTitleHeight + 0.5 + t;
    const auto lastAdded = section(addArray, y0, kAddTagBase, true, addTagFrameArray);
    const double addClosing = lastAdded ? *lastAdded + h + s : t + s + h;
    line(addClosing);
    auto band = ui::View::create(platform::Rect(0, addClosing + 0.5, W, kBandHeight));
    band->setBackgroundColor(colours.band);
    addSubview(band);

    noAddTitleLabel = titleLabel(band->frame().maxY());
    showTitle(*noAddTitleLabel, noAddTitle, noAddArray.size());
    const double y1 = noAddTitleLabel->frame().maxY() + t;
    const auto lastOffered = section(noAddArray, y1, kNoAddTagBase, false, noAddTagFrameArray);
    const double closing = lastOffered.value_or(y1) + s + h;
    line(closing);
    auto filler =
        ui::View::create(platform::Rect(0, closing + 0.5, W, std::max(0.0, bounds().size.height - closing - 0.5)));
    filler->setBackgroundColor(colours.band);
    addSubview(filler);
    setContentSize(platform::Size(0, closing + 1));
}

std::shared_ptr<NUV_customShortcutMenuCell>
NUV_customShortcutMenuView::createMenuCellWithFrame(const platform::Rect& frame,
                                                    const std::shared_ptr<NUV_customShortcutMenuModel>& model,
                                                    const std::optional<platform::Color>& editBackColor,
                                                    const std::optional<platform::Color>& editTitleColor, int64_t tag) {
    auto tile = NUV_customShortcutMenuCell::create(frame, model, editBackColor, editTitleColor);
    tile->customMenuCellDelegate =
        std::static_pointer_cast<NUV_customShortcutMenuCellDelegate>(sharedAs<NUV_customShortcutMenuView>());
    tile->setTag(tag);
    return tile;
}

std::shared_ptr<NUV_customShortcutMenuCell> NUV_customShortcutMenuView::tileWithTag(int64_t tag) const {
    for (const auto& sub : subviews())
        if (auto tile = std::dynamic_pointer_cast<NUV_customShortcutMenuCell>(sub); tile && tile->tag() == tag)
            return tile;
    return nullptr;
}

void NUV_customShortcutMenuView::finish() {
    if (auto d = customMenuDelegate.lock()) d->NUV_customShortcutMenuFinish(addArray, noAddArray);
}

void NUV_customShortcutMenuView::NUV_customShortcutMenuCellClickEdit(NUV_customShortcutMenuCell& cell) {
    auto keep = shared_from_this();
    auto d = customMenuDelegate.lock();
    if (cell.bAdd() && addArray.size() <= kMinimumAdded) {
        if (d) d->NUV_customShortcutMenuAddFail(NUV_LocalizedText("home_ZDY_AddMinShortMenu"));
        return;
    }
    auto model = cell.model;
    Models& from = cell.bAdd() ? addArray : noAddArray;
    Models& to = cell.bAdd() ? noAddArray : addArray;
    cell.setBAdd(!cell.bAdd());
    std::erase(from, model);
    to.push_back(model);
    createView();
    if (d) d->NUV_customShortcutMenuFinish(addArray, noAddArray);
}

void NUV_customShortcutMenuView::switchFramesFromTag(int64_t fromTag, int64_t toTag) {
    const bool add = fromTag < kNoAddTagBase;
    const int64_t base = add ? kAddTagBase : kNoAddTagBase;
    Models& models = add ? addArray : noAddArray;
    std::vector<Slot>& slots = add ? addTagFrameArray : noAddTagFrameArray;
    const size_t f = size_t(fromTag - base), t = size_t(toTag - base);
    if (f >= models.size() || t >= models.size() || f == t) return;
    std::vector<std::shared_ptr<NUV_customShortcutMenuCell>> tiles;
    for (size_t i = 0; i < models.size(); ++i) tiles.push_back(tileWithTag(base + int64_t(i)));
    auto moved = models[f];
    models.erase(models.begin() + std::ptrdiff_t(f));
    models.insert(models.begin() + std::ptrdiff_t(t), moved);
    auto tile = tiles[f];
    tiles.erase(tiles.begin() + std::ptrdiff_t(f));
    tiles.insert(tiles.begin() + std::ptrdiff_t(t), tile);
    // Each tile slides to the position it now holds and takes that position's tag.
    ui::View::animateWithDuration(kReorderDuration, [&] {
        for (size_t i = 0; i < tiles.size() && i < slots.size(); ++i) {
            if (!tiles[i]) continue;
            tiles[i]->setCenter(slots[i].center);
            tiles[i]->setTag(slots[i].tag);
        }
    });
    std::weak_ptr<NUV_customShortcutMenuView> weak = sharedAs<NUV_customShortcutMenuView>();
    platform::RunLoop::main().postDelayed(kReorderDuration, [weak] {
        if (auto me = weak.lock()) me->createView();
    });
    finish();
}

void NUV_customShortcutMenuView::returnOldFrame() {
    if (touchedView) touchedView->setCenter(touchedViewCenter);
}

void NUV_customShortcutMenuView::forgetTouch() {
    setScrollEnabled(true);
    touchedView.reset();
    endTouchedView.reset();
}

void NUV_customShortcutMenuView::touchesBegan(const ui::TouchSet& touches, const ui::Event*) {
    if (bLock || touches.empty()) return;
    const platform::Point point = touches.front()->locationInView(this);
    std::shared_ptr<NUV_customShortcutMenuCell> found;
    for (const auto& sub : subviews())
        if (auto tile = std::dynamic_pointer_cast<NUV_customShortcutMenuCell>(sub);
            tile && tile->frame().contains(point))
            found = tile;
    if (!found) return;
    touchedView = found;
    bringSubviewToFront(found.get());
    setScrollEnabled(false);
    touchedViewCenter = found->center();
    bLock = true;
}

void NUV_customShortcutMenuView::touchesMoved(const ui::TouchSet& touches, const ui::Event*) {
    if (!touchedView || touches.empty()) return;
    touchedView->setCenter(touches.front()->locationInView(this));
}

void NUV_customShortcutMenuView::touchesEnded(const ui::TouchSet& touches, const ui::Event*) {
    auto keep = shared_from_this();
    if (bLock && touchedView && !touches.empty()) {
        const platform::Point point = touches.front()->locationInView(this);
        for (const auto& sub : subviews()) {
            auto tile = std::dynamic_pointer_cast<NUV_customShortcutMenuCell>(sub);
            if (!tile || tile == touchedView || tile->bAdd() != touchedView->bAdd() || !tile->frame().contains(point))
                continue;
            endTouchedView = tile;
            break;
        }
        bLock = false;
        if (endTouchedView)
            switchFramesFromTag(touchedView->tag(), endTouchedView->tag());
        else
            returnOldFrame();
    }
    forgetTouch();
}

void NUV_customShortcutMenuView::touchesCancelled(const ui::TouchSet&, const ui::Event*) {
    if (bLock) returnOldFrame();
    bLock = false;
    forgetTouch();
}
