#include "quotes/pages/UQ_MarketGGTViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quote_protocol/binary/NUV_GGTTrdsesRes.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_GGTHeadView.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHomeFunConfect.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "quotes/pages/UQ_HangQingGGTEDCollectionViewCell.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include "quote.pb.h"

#include <cmath>

namespace ui = platform::ui;
namespace text = platform::text;

APP_REGISTER_CLASS(UQ_MarketGGTViewController);

namespace {

constexpr int64_t kConnectMarket = 33;

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

std::shared_ptr<protobuf::stock_details_data> quoteAt(const std::vector<NUV_MarketViewObject::Row>& rows,
                                                      int64_t item) {
    if (item < 0 || item >= int64_t(rows.size())) return nullptr;
    const auto* quote = std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&rows[size_t(item)]);
    return quote ? *quote : nullptr;
}

std::string valueText(const std::optional<platform::Value>& value) {
    if (!value) return "";
    if (const auto* s = value->stringPtr()) return *s;
    if (value->isNumber()) return text::format("%@", *value);
    return "";
}

} // namespace

void UQ_MarketGGTViewController::viewDidLoad() {
    NUV_BaseCollectionViewController::viewDidLoad();
    hangQingCollectionView_->registerClass<NUV_HangQingZhiShuCollectionViewCell>(kIndexCellIdentifier);
    hangQingCollectionView_->registerClass<UQ_HangQingGGTEDCollectionViewCell>(kQuotaCellIdentifier);
    hangQingCollectionView_->registerClass<NUV_HangQingGGTCollectionViewCell>(kStockCellIdentifier);
    addGGTHeadView();
}

void UQ_MarketGGTViewController::createDataArray() {
    dataArr_.clear();
    for (const auto& section : NUV_HangQingHomeFunConfect::hqGGTSupFunctionArray()) dataArr_.emplace_back(section);
}

void UQ_MarketGGTViewController::viewWillDisappear(bool animated) {
    NUV_BaseCollectionViewController::viewWillDisappear(animated);
    endRefresh();
}

void UQ_MarketGGTViewController::requestData() { requestAllData(); }

void UQ_MarketGGTViewController::handMovementRefresh() {
    NUV_BaseCollectionViewController::handMovementRefresh();
    // The cancelled requests will not answer, so they no longer count as outstanding.
    nReqCount_ = 0;
    requestData();
}

void UQ_MarketGGTViewController::autoRefresh() {
    if (!NUV_PublicMethod::isTradeTime(kConnectMarket)) return;
    NUV_ConnectionManager::connection()->cancelObjectRequest(this);
    nReqCount_ = 0;
    requestData();
}

bool UQ_MarketGGTViewController::hasHeader(int64_t section) {
    auto descriptor = sectionAt(section);
    return descriptor && descriptor->reqSlave == NUV_MarketViewObject::kSlaveStockRank;
}

std::shared_ptr<NUV_MarketViewObject> UQ_MarketGGTViewController::sectionAt(int64_t section) const {
    if (section < 0 || section >= int64_t(dataArr_.size())) return nullptr;
    const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&dataArr_[size_t(section)]);
    return descriptor ? *descriptor : nullptr;
}

// Requests ------------------------------------------------------------------------------------------------------

void UQ_MarketGGTViewController::requestAllData() {
    for (const auto& entry : dataArr_) {
        const auto* descriptor = std::get_if<std::shared_ptr<NUV_MarketViewObject>>(&entry);
        if (!descriptor || !*descriptor) continue;
        const auto& section = **descriptor;
        if (section.reqSlave == NUV_MarketViewObject::kSlaveQuota) {
            NUV_BaseDataControl::sendGGTTrdsesReq(kConnectMarket, this);
        } else if (section.reqSlave == NUV_MarketViewObject::kSlaveStockRank && section.marketCodes == "33") {
            requestStockListData(kConnectMarket, section.productType, section.pxType, 0, 5);
            requestStockListData(kConnectMarket, section.productType, section.pxType, 1, 5);
        }
    }
}

void UQ_MarketGGTViewController::requestStockListData(int64_t market, int64_t productType, int64_t sortType,
                                                      int64_t sortDirection, int64_t requestCount) {
    ++nReqCount_;
    auto option = NUV_ProtobufReqManager::nuv_rankOption(productType, sortType, sortDirection != 0, 0, requestCount, 0);
    NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(
        {NUV_ProtobufReqManager::nuv_stockRankReq(market, std::nullopt, option)}, this);
}

// Replies -------------------------------------------------------------------------------------------------------

void UQ_MarketGGTViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_BaseCollectionViewController::URLDataReceiverDidFinish(reply);
    auto sectionOfSlave = [&](int64_t slave) -> std::shared_ptr<NUV_MarketViewObject> {
        for (size_t i = 0; i < dataArr_.size(); ++i)
            if (auto descriptor = sectionAt(int64_t(i)); descriptor && descriptor->reqSlave == slave) return descriptor;
        return nullptr;
    };
    if (auto selected = reply->messageAs<protobuf::multi_selectedStocks_rep>(); selected && selected->reps_size() > 0) {
        if (auto section = sectionOfSlave(reply->slaveFun)) {
            section->receiverArray.clear();
            for (const auto& row : selected->reps(0).rep().dataarr())
                section->receiverArray.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
        }
    } else if (auto quota = reply->dataAs<NUV_GGTTrdsesRes>()) {
        // A body that was no quota at all (no status, no flag) is not taken for a quota of zero.
        const bool isQuota = quota->mkStatus.has_value() || quota->amountFlag.has_value();
        if (auto section = sectionOfSlave(reply->slaveFun); section && isQuota) {
            section->receiverArray = {std::static_pointer_cast<platform::Object>(quota)};
            HGTTrdData = quota;
        }
    } else if (auto ranked = reply->messageAs<protobuf::multi_stockRank_rep>(); ranked && ranked->reps_size() > 0) {
        const auto& first = ranked->reps(0).rep();
        std::vector<Row> rows;
        for (const auto& row : first.dataarr()) rows.emplace_back(std::make_shared<protobuf::stock_details_data>(row));
        const int64_t sort = first.options().bsort();
        const bool direction = first.options().bdirect();
        const std::string market = first.dataarr_size() > 0 ? std::to_string(first.dataarr(0).marketid()) : "";
        for (size_t i = 0; i < dataArr_.size(); ++i) {
            auto section = sectionAt(int64_t(i));
            if (!section || section->reqSlave != reply->slaveFun || section->pxType != sort) continue;
            if (!market.empty() && market == section->marketCodes.value_or(""))
                handleResData(market, direction, rows, section->receiverArray);
        }
    }
    referGGTHeadView();
    endRefresh();
    reloadCollectionView();
}

void UQ_MarketGGTViewController::handleResData(const std::string& market, bool direction, const std::vector<Row>& rows,
                                               std::vector<Row>& objectData) {
    std::vector<Row> otherDown, otherUp;
    const bool connect = market == "33";
    auto& down = connect ? hgtDownData : otherDown;
    auto& up = connect ? hgtUpData : otherUp;
    (direction ? down : up) = rows;
    objectData.clear();
    // The highest five, highest first, then the lowest five as the server ranks them: lowest first.
    objectData.insert(objectData.end(), down.begin(), down.end());
    objectData.insert(objectData.end(), up.begin(), up.end());
}

// Head view ------------------------------------------------------------------------------------------------------

void UQ_MarketGGTViewController::addGGTHeadView() {
    headImageExpanding = platform::Image::named("hangqing_market_hs_imageDown.png");
    headMoreButtonImg =
        UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_market_hs_imageMore", UQ_SkinResolverTypeImage);
    ggtHeadView = NUV_GGTHeadView::create(platform::Rect{0, 0, view()->frame().size.width, design_scale::scaled(120)});
    ggtHeadView->setViewNum(1);
    hangQingCollectionView_->addSubview(ggtHeadView);
    ggtHeadView->delegate = sharedAs<UQ_MarketGGTViewController>();
    ggtHeadView->titleFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(12));
    ggtHeadView->valueFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", design_scale::scaled(24));
    ggtHeadView->setUnitFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(12)));
}

void UQ_MarketGGTViewController::referGGTHeadView() {
    if (!ggtHeadView) return;
    ggtHeadView->setTitleArray(
        {text::format("%@%@", NUV_LocalizedText("HQ_Market_HGT"), NUV_LocalizedText("HQ_TopView_GGTSubTitle"))});
    std::optional<std::string> amount;
    if (HGTTrdData && HGTTrdData->lastAmount) amount = HGTTrdData->lastAmount->toString();
    ggtHeadView->setValueArray({NUV_Manage::nuv_checkStringToTwoHorizontalLine(amount)});
    const std::string status = HGTTrdData ? valueText(HGTTrdData->mkStatus) : "";
    if (!status.empty()) {
        const bool tradingDay = text::hasSuffix(status, "1");
        ggtHeadView->setDate(text::format("%@ 更新于%@ %@", tradingDay ? "今日为交易日" : "今日为非交易日",
                                          valueText(HGTTrdData->updateDate), valueText(HGTTrdData->updateTime)));
    }
}

void UQ_MarketGGTViewController::NUV_GGTHeadViewDidSelected(int64_t index) {
    if (index == 0) moreButtonClick(2);
}

void UQ_MarketGGTViewController::NUV_HangQingGGTEDTopViewDidClick(bool right) {
    if (dataArr_.size() > 3) moreButtonClick(right ? 3 : 2);
}

void UQ_MarketGGTViewController::moreButtonClick(int64_t section) {
    auto descriptor = sectionAt(section);
    auto nav = navigationController();
    if (!descriptor || !nav) return;
    auto list = NUV_createListViewController::createHangQingStockListViewController();
    list->setStockListData(text::integerValue(descriptor->marketCodes.value_or("")), descriptor->productType,
                           descriptor->pxType, descriptor->pxDirect, 0, std::nullopt);
    list->setTitle(descriptor->headerName);
    nav->pushViewController(list, true);
}

// Cells ----------------------------------------------------------------------------------------------------------

std::shared_ptr<ui::CollectionViewCell> UQ_MarketGGTViewController::cellForItemAtIndexPath(const platform::IndexPath& p,
                                                                                           ui::CollectionView& view) {
    auto descriptor = sectionAt(p.section);
    const int64_t slave = descriptor ? descriptor->reqSlave : 0;
    const auto rows = rowsOfSection(p.section);
    auto quote = quoteAt(rows, p.item());
    auto self = sharedAs<UQ_MarketGGTViewController>();
    if (slave == NUV_MarketViewObject::kSlaveSelectedStocks) {
        auto cell = std::static_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(
            view.dequeueReusableCellWithReuseIdentifier(kIndexCellIdentifier, p));
        if (quote) {
            const auto change = NFloat::initWithValue(quote->nzd())->toString();
            cell->name = quote->stock_name();
            cell->nameTextColor = color("HangQing_HS_FontColor_ZhiShu");
            cell->nameTextFont = platform::Font::systemFont(NUV_Skin::FontSize("FontSize_8"));
            cell->xianjia = NFloat::initWithValue(quote->nzjcj())->toString();
            cell->xianjiaTextFont = platform::Font::systemFont(NUV_Skin::FontSize("FontSize_9"));
            cell->zd = change;
            cell->zdTextFont = platform::Font::systemFont(NUV_Skin::FontSize("FontSize_6"));
            cell->xianjiaTextColor = cell->zdTextColor = NUV_PublicMethod::getColorWithValueString(change);
            cell->zdf = NUV_PublicMethod::stringFormatPrefixAndPercent(NFloat::initWithValue(quote->nzdf()));
        }
        cell->indexPath = p;
        cell->delegate = self;
        UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_HS_Cell_background_Color"));
        cell->reloadCollectionViewCell();
        cell->setNeedsLayout();
        return cell;
    }
    if (slave == NUV_MarketViewObject::kSlaveQuota) {
        auto cell = view.dequeueReusableCellWithReuseIdentifier(kQuotaCellIdentifier, p);
        cell->setNeedsLayout();
        return cell;
    }
    auto cell = std::static_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(kStockCellIdentifier, p));
    if (quote) {
        // Scaled with the screen both ways: a narrow screen gets smaller type.
        const auto percent = NFloat::initWithValue(quote->nzdf());
        const auto riseFall = NUV_PublicMethod::getColorWithValueString(percent->toString());
        cell->name = quote->stock_name();
        cell->nameTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::ratioScaled(17));
        cell->nameTextColor = color("HangQing_HS_FontColor_ZhiShu");
        cell->code = quote->stock_code();
        cell->codeTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::ratioScaled(12));
        cell->codeTextColor = color("HangQing_FontColor_TableListCodeName");
        cell->stockLXBS = quote->pszmark();
        cell->xianjia = NFloat::initWithValue(quote->nzjcj())->toString();
        cell->zd = NUV_PublicMethod::stringFormatPrefixAndPercent(percent);
        cell->xianjiaTextFont = cell->zdTextFont =
            NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::ratioScaled(17));
        cell->xianjiaTextColor = cell->zdTextColor = riseFall;
    }
    cell->indexPath = p;
    cell->delegate = self;
    cell->bZDFBackColor = NUV_HangQingHomeFunConfect::bSupportHQMainZDFBackColor();
    cell->reloadCollectionViewCell();
    cell->setBottomLineColor(color("HangQing_Color_SeparatorLine"));
    UQ_Skin::setUq_backgroundColorCollector(*cell, color("HangQing_HS_Cell_background_Color"));
    cell->setNeedsLayout();
    return cell;
}

platform::Size UQ_MarketGGTViewController::sizeForItemAtIndexPath(const platform::IndexPath& p) {
    auto descriptor = sectionAt(p.section);
    const int64_t slave = descriptor ? descriptor->reqSlave : 0;
    const double W = design_scale::screenWidth();
    if (slave == NUV_MarketViewObject::kSlaveSelectedStocks) {
        const double w = std::trunc(W / 3 - std::trunc(insetForSectionAtIndex(p.section).right));
        const double f = W == 320 ? 0.7044534683227539 : 0.6639676094055176;
        return {w, std::trunc(f * w + 1)};
    }
    if (slave == NUV_MarketViewObject::kSlaveQuota) return {std::trunc(W), design_scale::scaled(110)};
    return {std::trunc(W), design_scale::scaled(55)};
}
