#include "home/UQ_HomeNewsListRollViewController.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/cells/UQ_HomeRollNewsCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/data/NUV_NewsListRequestResult.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "shell/RouterMessages.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace ui = platform::ui;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

APP_REGISTER_CLASS(UQ_HomeNewsListRollViewController);

namespace {

constexpr const char* kFunType = "Z1";
constexpr const char* kStoredFunType = "A1000";
constexpr const char* kCount = "4";
constexpr const char* kHotRed = "FF3D00";
constexpr double kTitleLeft = 12;
constexpr double kTitleWidth = 41;
constexpr double kTitleHeight = 31;
constexpr double kTimeLineGap = 4;
constexpr double kTimeLineWidth = 24;
constexpr double kLineTop = 18;
constexpr double kHotIconTop = 15;
constexpr double kHotIconSide = 6;
constexpr double kTableLeft = 85;
constexpr double kPulseSide = 20;
constexpr double kPulseDuration = 3;

// The first ten characters of an item's time: its day.
std::string dayOf(const NUV_BaseNewsListModel& item) { return item.sTime.value_or("").substr(0, 10); }

// The one screen whose dot sits half a point right of the time line's centre.
bool isPlusScreen() {
    auto size = ui::Screen::main().bounds().size;
    return std::min(size.width, size.height) == 414 && std::max(size.width, size.height) == 736;
}

std::shared_ptr<NUV_BaseNewsListModel> itemOf(const Value& value) {
    return std::dynamic_pointer_cast<NUV_BaseNewsListModel>(value.object());
}

const ValueArray* listOf(const Value& group) {
    const auto* list = group.find("list");
    return list ? list->arrayPtr() : nullptr;
}

} // namespace

UQ_HomeNewsListRollViewController::UQ_HomeNewsListRollViewController() = default;

UQ_HomeNewsListRollViewController::~UQ_HomeNewsListRollViewController() {
    if (refreshTimer_) refreshTimer_->invalidate();
    if (changeTimer_) changeTimer_->invalidate();
}

const std::shared_ptr<ui::ImageView>& UQ_HomeNewsListRollViewController::leftTitleImage() {
    if (!leftTitleImage_) leftTitleImage_ = ui::ImageView::create();
    return leftTitleImage_;
}

const std::shared_ptr<ui::View>& UQ_HomeNewsListRollViewController::leftTimeLineView() {
    if (leftTimeLineView_) return leftTimeLineView_;
    leftTimeLineView_ = ui::View::create();
    auto line = ui::View::create();
    line->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(kHotRed));
    line->setTag(1);
    leftTimeLineView_->addSubview(line);
    hotIcon_ = ui::ImageView::create();
    hotIcon_->setImage(platform::Image::named("home_rollredhot"));
    hotIcon_->setBackgroundColor(platform::Color::clearColor());
    leftTimeLineView_->addSubview(hotIcon_);
    return leftTimeLineView_;
}

void UQ_HomeNewsListRollViewController::viewDidLoad() {
    listTableView()->registerClass<UQ_HomeRollNewsCell>(kRollCellIdentifier);
    startAnimation();
    NUV_NewsListBaseViewController::viewDidLoad();
    // Embedded in a home page, it neither shows nor removes the no-network bar.
    notShowNetworkSettingBar = true;
}

void UQ_HomeNewsListRollViewController::viewWillAppear(bool animated) {
    NUV_NewsListBaseViewController::viewWillAppear(animated);
    auto background = NUV_Skin::color("HomeMenu_Color_Background");
    view()->setBackgroundColor(background);
    auto& table = *listTableView();
    table.setBackgroundColor(background);
    createLeftUI();
    ui::RefreshHeader::attach(table, nullptr);
    ui::RefreshFooter::attach(table, nullptr);
    table.setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    placeViews();
}

void UQ_HomeNewsListRollViewController::viewDidLayoutSubviews() {
    NUV_NewsListBaseViewController::viewDidLayoutSubviews();
    placeViews();
}

void UQ_HomeNewsListRollViewController::createLeftUI() {
    leftTitleImage()->setImage(
        platform::Image::named(NUV_Skin::skinType() == 1 ? "home_rollnews_black" : "home_rollnews_red"));
    view()->addSubview(leftTitleImage());
    view()->addSubview(leftTimeLineView());
}

// The table right of the decoration, as tall as the strip; the decoration centred on the strip's height.
void UQ_HomeNewsListRollViewController::placeViews() {
    const auto bounds = view()->bounds();
    const double height = bounds.size.height, left = design_scale::scaled(kTableLeft);
    const auto frame = Rect(left, 0, bounds.size.width - left, height);
    if (listTableView()->frame() != frame) listTableView()->setFrame(frame);
    if (leftTitleImage_)
        leftTitleImage_->setFrame(Rect(kTitleLeft, (height - kTitleHeight) / 2, kTitleWidth, kTitleHeight));
    if (!leftTimeLineView_) return;
    leftTimeLineView_->setFrame(Rect(kTitleLeft + kTitleWidth + kTimeLineGap, 0, kTimeLineWidth, height));
    if (auto line = leftTimeLineView_->viewWithTag(1))
        line->setFrame(Rect((kTimeLineWidth - 1) / 2, kLineTop, 1, std::max(0.0, height - kLineTop)));
    const double iconLeft = (kTimeLineWidth - kHotIconSide) / 2 + (isPlusScreen() ? 0.5 : 0);
    hotIcon_->setFrame(Rect(iconLeft, kHotIconTop, kHotIconSide, kHotIconSide));
}

void UQ_HomeNewsListRollViewController::startAnimation() {
    const double side = design_scale::scaled(kPulseSide);
    pulseLayer = ui::Layer::layer();
    pulseLayer->setBounds(Rect(0, 0, side, side));
    pulseLayer->setPosition(platform::Point(isPlusScreen() ? 12.667 : 12, kLineTop));
    pulseLayer->setCornerRadius(side / 2);
    pulseLayer->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(kHotRed));
    leftTimeLineView()->layer()->insertSublayerBelow(pulseLayer, hotIcon_->layer().get());

    auto scale = ui::BasicAnimation::animationWithKeyPath("transform.scale.xy");
    scale->fromValue = 0.0;
    scale->toValue = 1.0;
    scale->duration = kPulseDuration;
    auto opacity = ui::KeyframeAnimation::animationWithKeyPath("opacity");
    opacity->values = {0.4, 0.55, 0.0};
    opacity->keyTimes = {0, 0.2, 1};
    opacity->duration = kPulseDuration;
    opacity->removedOnCompletion = false;
    auto group = ui::AnimationGroup::animation();
    group->animations = {scale, opacity};
    group->duration = kPulseDuration;
    group->repeatCount = ui::Animation::kRepeatForever;
    group->removedOnCompletion = false;
    pulseLayer->addAnimation(group, kPulseAnimationKey);
}

void UQ_HomeNewsListRollViewController::startRegularTimeRefresh() {
    stopRegularTimeRefresh();
    std::weak_ptr<UQ_HomeNewsListRollViewController> weak = sharedAs<UQ_HomeNewsListRollViewController>();
    refreshTimer_ = platform::RunLoop::main().scheduleTimer(kRefreshInterval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->timeroutAction();
    });
}

void UQ_HomeNewsListRollViewController::stopRegularTimeRefresh() {
    if (refreshTimer_) refreshTimer_->invalidate();
    refreshTimer_.reset();
}

void UQ_HomeNewsListRollViewController::startInformationLoop() {
    stopInformationLoop();
    std::weak_ptr<UQ_HomeNewsListRollViewController> weak = sharedAs<UQ_HomeNewsListRollViewController>();
    changeTimer_ = platform::RunLoop::main().scheduleTimer(kRollInterval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->repeadFuntion();
    });
}

void UQ_HomeNewsListRollViewController::stopInformationLoop() {
    if (changeTimer_) changeTimer_->invalidate();
    changeTimer_.reset();
}

bool UQ_HomeNewsListRollViewController::isRegularTimeRefreshRunning() const {
    return refreshTimer_ && refreshTimer_->isValid();
}

bool UQ_HomeNewsListRollViewController::isInformationLoopRunning() const {
    return changeTimer_ && changeTimer_->isValid();
}

void UQ_HomeNewsListRollViewController::timeroutAction() { loadNewsListDataWithPageNumber(0); }

void UQ_HomeNewsListRollViewController::repeadFuntion() {
    auto& table = *listTableView();
    auto offset = table.contentOffset();
    offset.y += table.frame().size.height;
    table.setContentOffset(offset, true);
}

void UQ_HomeNewsListRollViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The copy of the first row is showing: back to the first row itself, unseen.
    const double height = scrollView.frame().size.height;
    if (height > 0 && scrollView.contentOffset().y == kLoopRow * height)
        scrollView.setContentOffset(platform::Point(0, 0), false);
}

void UQ_HomeNewsListRollViewController::loadNewsListDataWithPageNumber(int64_t page) {
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = kFunType;
    param->msgtype = "1";
    param->req_sinceId = "0";
    param->req_count = kCount;
    param->databaseFunctionType = kStoredFunType;
    std::weak_ptr<UQ_HomeNewsListRollViewController> weak = sharedAs<UQ_HomeNewsListRollViewController>();
    // The stored rows show at once; they do not become the list the network's answers add to.
    NUV_NewsListDataTool::getNewsListFromDataBaseWithSuccess(
        [weak](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            if (self && result && !result->news.empty()) self->showRows(result->news);
        },
        [](const std::optional<platform::Error>&) {}, NUV_NewsListDataTool::getCachedDataWithParam(*param));
    NUV_NewsListDataTool::getNewsListWithParam(
        param,
        [weak, page](const std::shared_ptr<NUV_NewsListRequestResult>& result) {
            auto self = weak.lock();
            // An answer without items keeps the rows shown.
            if (!self || !result || result->news.empty()) return;
            if (page < 1) self->newsListModelArray.clear();
            self->newsListModelArray.insert(self->newsListModelArray.end(), result->news.begin(), result->news.end());
            self->showRows(self->newsListModelArray);
        },
        [weak](const std::optional<platform::Error>&) {
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

void UQ_HomeNewsListRollViewController::showRows(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items) {
    rollListArray = handleData(items);
    listTableView()->reloadData();
}

ValueArray
UQ_HomeNewsListRollViewController::handleData(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items) {
    std::vector<std::string> days;
    for (const auto& item : items) {
        if (!item) continue;
        auto day = dayOf(*item);
        if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
    }
    ValueArray groups;
    for (const auto& day : days) {
        ValueArray list;
        for (const auto& item : items)
            if (item && item->sTime.value_or("").starts_with(day))
                list.emplace_back(std::shared_ptr<platform::Object>(item));
        groups.push_back(Value::dictionary({{"time", day}, {"list", Value(std::move(list))}}));
    }
    return groups;
}

std::shared_ptr<NUV_BaseNewsListModel>
UQ_HomeNewsListRollViewController::modelWithIndexPath(const platform::IndexPath& indexPath) const {
    if (indexPath.section < 0 || size_t(indexPath.section) >= rollListArray.size()) return nullptr;
    const auto* list = listOf(rollListArray[size_t(indexPath.section)]);
    if (!list || list->empty()) return nullptr;
    const size_t row = indexPath.row == kLoopRow ? 0 : size_t(std::max<int64_t>(indexPath.row, 0));
    return row < list->size() ? itemOf((*list)[row]) : nullptr;
}

int64_t UQ_HomeNewsListRollViewController::numberOfSectionsInTableView(ui::TableView&) {
    return int64_t(rollListArray.size());
}

int64_t UQ_HomeNewsListRollViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t section) {
    if (section < 0 || size_t(section) >= rollListArray.size()) return 0;
    const auto* list = listOf(rollListArray[size_t(section)]);
    return list ? int64_t(list->size()) : 0;
}

std::shared_ptr<ui::TableViewCell>
UQ_HomeNewsListRollViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                  const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<UQ_HomeRollNewsCell>(
        tableView.dequeueReusableCellWithIdentifier(kRollCellIdentifier, indexPath));
    if (cell) cell->setupWithModel(modelWithIndexPath(indexPath));
    return cell;
}

std::optional<double> UQ_HomeNewsListRollViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                          const platform::IndexPath&) {
    return view()->frame().size.height;
}

void UQ_HomeNewsListRollViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                         const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    sendData(Value(), kMessageShowNews, router_messages::kFrameNews);
}
