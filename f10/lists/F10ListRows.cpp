#include "f10/lists/F10ListRows.h"

#include "f10/replies/NUV_StockF10CWXXRes.h"
#include "f10/replies/NUV_StockF10FHSPRes.h"
#include "f10/replies/NUV_StockF10GBQKRes.h"
#include "f10/replies/NUV_StockF10GDYJRes.h"
#include "f10/replies/NUV_StockF10GSGKRes.h"
#include "f10/replies/NUV_StockF10JJCGRes.h"
#include "f10/replies/NUV_StockF10ZYGCRes.h"
#include "foundation/NSString+NUV_Manage.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <utility>

namespace F10ListRows {

namespace {

using platform::TextAlignment;
using Text = std::optional<std::string>;

double rowHeight() { return S(40); }

// A value of a fixed row: empty when the reply lacks the field, none without a reply.
template <class Reply>
Text valueOf(const Reply* reply, Text Reply::*field) {
    if (!reply) return std::nullopt;
    return reply->*field ? reply->*field : Text("");
}

// Title → value rows, the title at the left and the value at the right, in two halves of the list.
template <class Reply>
std::vector<F10ListRow> fixedRows(const Reply* reply, const std::vector<std::pair<const char*, Text Reply::*>>& items,
                                  double width) {
    std::vector<F10ListRow> rows;
    for (const auto& [title, field] : items) {
        F10ListRow row;
        row.leftText = title;
        row.rightText = valueOf(reply, field);
        row.leftWidth = row.rightWidth = width * 0.5 - margin();
        row.leftAlignment = TextAlignment::Left;
        row.rightAlignment = TextAlignment::Right;
        row.height = rowHeight();
        rows.push_back(std::move(row));
    }
    return rows;
}

// A three-column table: its title row, then a row per item.
template <class Row>
std::vector<F10ListRow> tableRows(const F10ListRow& columns, const std::vector<std::string>& titles,
                                  const F10ReplyBody::Rows<Row>& items, const std::vector<Text Row::*>& fields) {
    std::vector<F10ListRow> rows;
    F10ListRow title = columns;
    title.title = true;
    title.leftText = titles[0];
    title.middleText = titles[1];
    title.rightText = titles[2];
    rows.push_back(title);
    if (!items) return rows;
    for (const auto& item : *items) {
        F10ListRow row = columns;
        row.leftText = (*item).*fields[0];
        row.middleText = (*item).*fields[1];
        row.rightText = (*item).*fields[2];
        rows.push_back(std::move(row));
    }
    return rows;
}

// The profile's value column: the list's width less its title column and the margins.
double profileValueWidth(double width) { return width - (S(52) + S(15)) - 2 * margin(); }

} // namespace

double S(double length) { return std::trunc(design_scale::scaled(length)); }

double margin() { return S(15); }

platform::Font valueFont() {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_8"));
}

double mainBusinessRowHeight(const NUV_StockF10GSGKRes* gsgk, double width) {
    const double measured =
        gsgk ? NUV_Manage::nuv_stringSize(gsgk->zyyw, {profileValueWidth(width), 1000}, valueFont()).height : 0;
    return measured > rowHeight() ? measured : rowHeight();
}

std::vector<F10ListSection> gaiKuang(const NUV_StockF10GSGKRes* gsgk, const NUV_StockF10ZYGCRes* zygc,
                                     const NUV_StockF10FHSPRes* fhsp, double width) {
    using G = NUV_StockF10GSGKRes;
    const std::vector<std::pair<const char*, Text G::*>> items = {
        {"公司名称", &G::gsmc}, {"上市日期", &G::ssrq}, {"发行价格", &G::fxjg}, {"发行数量", &G::fxsl},
        {"所属地区", &G::ssdq}, {"所属行业", &G::sshy}, {"主营业务", &G::zyyw}};
    F10ListSection profile{"公司简介", std::nullopt, fixedRows(gsgk, items, width)};
    for (auto& row : profile.rows) {
        row.leftWidth = S(52) + S(15);
        row.rightWidth = profileValueWidth(width);
        row.rightAlignment = TextAlignment::Left;
    }
    profile.rows.back().titleAlignmentUp = true;
    profile.rows.back().height = mainBusinessRowHeight(gsgk, width);

    F10ListSection business{"主营收入构成", std::string("单位:万元"), {}};
    if (zygc && zygc->newsArray) {
        for (const auto& line : *zygc->newsArray) {
            F10ListRow row;
            row.leftText = line->ywmc;
            row.rightText = line->ywsr;
            row.leftWidth = row.rightWidth = width * 0.5 - margin();
            row.leftAlignment = TextAlignment::Left;
            row.rightAlignment = TextAlignment::Right;
            row.height = rowHeight();
            business.rows.push_back(std::move(row));
        }
    }

    // A 320-point screen narrows the year and plan columns.
    const bool narrow = design_scale::screenWidth() == 320;
    F10ListRow columns;
    columns.leftWidth = S(100) - (narrow ? 20 : 0);
    columns.middleWidth = S(150) - (narrow ? 20 : 0);
    columns.rightWidth = width - 2 * (narrow ? S(10) : margin()) - columns.leftWidth - columns.middleWidth;
    columns.leftAlignment = TextAlignment::Left;
    columns.rightAlignment = TextAlignment::Right;
    columns.height = rowHeight();
    using F = NUV_StockF10FHSPData;
    F10ListSection dividends{"分红送配", std::nullopt,
                             tableRows<F>(columns, {"年度", "方案", "除权日"},
                                          fhsp ? fhsp->newsArray : F10ReplyBody::Rows<F>(),
                                          {&F::fhnd, &F::fhfa, &F::cqrq})};
    return {std::move(profile), std::move(business), std::move(dividends)};
}

double gaiKuangHeight(size_t businessLines, size_t dividends, double mainBusinessHeight) {
    return 3 * rowHeight() + 6 * rowHeight() + mainBusinessHeight + rowHeight() * double(businessLines + dividends + 1);
}

std::vector<F10ListSection> guDong(const NUV_StockF10GBQKRes* gbqk, const NUV_StockF10GDYJRes* gdyj,
                                   const NUV_StockF10JJCGRes* jjcg, double width) {
    using B = NUV_StockF10GBQKRes;
    F10ListSection basics{
        "基本信息", std::nullopt,
        fixedRows<B>(gbqk, {{"总股本", &B::zgb}, {"流通A股", &B::ltag}, {"股东人数", &B::gdrs}, {"人均持股", &B::rjcg}},
                     width)};
    F10ListRow columns;
    columns.middleWidth = S(92.5);
    columns.rightWidth = S(77.5);
    columns.leftWidth = width - 2 * margin() - columns.rightWidth - columns.middleWidth;
    columns.leftAlignment = TextAlignment::Left;
    columns.rightAlignment = TextAlignment::Right;
    columns.height = rowHeight();
    using H = NUV_StockF10GDYJData;
    using J = NUV_StockF10JJCGData;
    F10ListSection holders{"十大流通股东", std::nullopt,
                           tableRows<H>(columns, {"股东", "占比", "变动"},
                                        gdyj ? gdyj->news2Array : F10ReplyBody::Rows<H>(),
                                        {&H::gdmc, &H::zgbbl, &H::cgbd})};
    F10ListSection funds{"基金持股", std::nullopt,
                         tableRows<J>(columns, {"股东", "占比", "变动"},
                                      jjcg ? jjcg->newsArray : F10ReplyBody::Rows<J>(),
                                      {&J::jjmc, &J::zgbl, &J::cgbd})};
    return {std::move(basics), std::move(holders), std::move(funds)};
}

// The three section headers, the four fixed rows, and each table's title row and items: no empty rows below.
double guDongHeight(size_t holders, size_t funds) {
    return 3 * rowHeight() + rowHeight() * double(4 + 1 + holders + 1 + funds);
}

std::vector<F10ListSection> caiWu(const NUV_StockF10CWXXRes* cwxx, double width) {
    using C = NUV_StockF10CWXXRes;
    return {{"利润表", std::nullopt,
             fixedRows<C>(cwxx,
                          {{"每股收益", &C::mgsy},
                           {"营业收入", &C::yysr},
                           {"主营收入增长率", &C::zysrzzl},
                           {"营业利润", &C::yylr},
                           {"投资收益", &C::tzsy},
                           {"净利润", &C::jlr}},
                          width)},
            {"资产负债表", std::nullopt,
             fixedRows<C>(cwxx,
                          {{"每股净资产", &C::mgjzc},
                           {"净资产收益率", &C::jzcsyl},
                           {"资产总计", &C::zczj},
                           {"负债总计", &C::fzzj},
                           {"股东权益", &C::gdqy}},
                          width)},
            {"现金流量表", std::nullopt,
             fixedRows<C>(cwxx,
                          {{"每股现金流", &C::mgxjl},
                           {"经营现金流净额", &C::jyxjlje},
                           {"投资现金流净额", &C::tzxjlje},
                           {"筹资现金流净额", &C::czxjlje}},
                          width)}};
}

// The three statements' headers and their 6, 5 and 4 rows, no empty rows below.
double caiWuHeight() { return 3 * rowHeight() + rowHeight() * (6 + 5 + 4); }

} // namespace F10ListRows
