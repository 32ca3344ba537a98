#include "station/quotes/SampleMarket+Draws.h"
#include "station/quotes/SampleMarket.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace station {

using namespace draws;

namespace {

struct Word {
    const char* text;
    const char* initials;
};

const Word kPrefixes[] = {
    {"浦发", "PF"}, {"招商", "ZS"}, {"平安", "PA"}, {"万科", "WK"}, {"中国", "ZG"}, {"华夏", "HX"}, {"东方", "DF"},
    {"长江", "CJ"}, {"金地", "JD"}, {"海通", "HT"}, {"国泰", "GT"}, {"南方", "NF"}, {"北方", "BF"}, {"新华", "XH"},
    {"华能", "HN"}, {"中信", "ZX"}, {"光大", "GD"}, {"民生", "MS"}, {"兴业", "XY"}, {"宝钢", "BG"}, {"美的", "MD"},
    {"格力", "GL"}, {"五粮", "WL"}, {"云南", "YN"}, {"四川", "SC"}, {"江苏", "JS"}, {"浙江", "ZJ"}, {"广东", "GD"},
    {"福建", "FJ"}, {"山东", "SD"}, {"湖南", "HN"}, {"安徽", "AH"}, {"天津", "TJ"}, {"上海", "SH"}, {"深圳", "SZ"},
    {"北京", "BJ"}, {"西部", "XB"}, {"大华", "DH"}, {"恒瑞", "HR"}, {"立讯", "LX"}, {"隆基", "LJ"}, {"宁德", "ND"},
    {"海康", "HK"}, {"阳光", "YG"}, {"金山", "JS"}, {"同仁", "TR"}, {"复星", "FX"}, {"华润", "HR"}, {"中远", "ZY"},
    {"紫金", "ZJ"},
};

const Word kIndustries[] = {
    {"银行", "YH"}, {"科技", "KJ"}, {"地产", "DC"}, {"能源", "NY"}, {"医药", "YY"}, {"电子", "DZ"}, {"证券", "ZQ"},
    {"汽车", "QC"}, {"食品", "SP"}, {"电力", "DL"}, {"化工", "HG"}, {"钢铁", "GT"}, {"保险", "BX"}, {"传媒", "CM"},
    {"环保", "HB"}, {"机械", "JX"}, {"物流", "WL"}, {"航空", "HK"}, {"通信", "TX"}, {"建材", "JC"},
};

const Word kBShareSuffixes[] = {{"B股", "BG"}};

const Word kHongKongSuffixes[] = {{"控股", "KG"}, {"集团", "JT"}, {"国际", "GJ"}, {"置业", "ZY"}, {"电讯", "DX"}};

const char* kConcepts[] = {"新能源", "人工智能", "芯片",     "5G概念", "大数据", "白酒",
                           "锂电池", "光伏",     "医疗器械", "军工",   "云计算", "区块链"};
const char* kRegions[] = {"上海", "北京", "广东", "浙江", "江苏", "山东", "四川", "福建"};

bool isMainlandStock(const Security& s) { return (s.marketId == 1 || s.marketId == 2) && s.codeType == 1; }

std::string sixDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", v);
    return buf;
}

} // namespace

// Builds the universe in steps. Names come from one seeded sequence through every step, so the order of the
// steps is part of the world.
class SampleMarket::Universe {
public:
    explicit Universe(SampleMarket& market) : market_(market), seed_(market.seed_) {}

    void addMainlandIndices();
    void addMainlandStocks();
    void addNeeqStocks();
    void addHongKong();
    void addConnectListings();
    void addIndexFutures();
    void addIndustrySectors();
    void addConceptAndRegionSectors();
    void addExchangeTradedFunds();
    void addWorldIndices();
    void addReverseRepos();
    void addBondsAndFunds();
    void addBShares();
    void addIndexConstituents();
    void addSecondGeneration();
    void addShanghaiIndexListings();

private:
    struct Name {
        std::string text, initials, suffix;
    };
    Name nextName(std::span<const Word> suffixes);
    void add(Security s);
    void addIndex(int market, const char* code, const char* name, const char* initials, double base);
    void addStock(int market, int code, const char* mark);
    std::string nextSectorCode();

    SampleMarket& market_;
    const uint64_t seed_;
    size_t namesDrawn_ = 0;
    std::map<std::string, int> usedNames_;
    std::vector<size_t> hongKong_; // listed again by the connect markets
    int sectorsMade_ = 0;
};

void SampleMarket::build() {
    Universe universe(*this);
    universe.addMainlandIndices();
    universe.addMainlandStocks();
    universe.addNeeqStocks();
    universe.addHongKong();
    universe.addConnectListings();
    universe.addIndexFutures();
    universe.addIndustrySectors();
    universe.addConceptAndRegionSectors();
    universe.addExchangeTradedFunds();
    universe.addWorldIndices();
    universe.addReverseRepos();
    universe.addBondsAndFunds();
    universe.addBShares();
    universe.addIndexConstituents();
    universe.addSecondGeneration();
    universe.addShanghaiIndexListings();
}

SampleMarket::Universe::Name SampleMarket::Universe::nextName(std::span<const Word> suffixes) {
    // A seeded walk through the prefix x suffix grid gives unique names.
    size_t k = size_t(hashOf(seed_, 77) % 997) + namesDrawn_ * 7919;
    ++namesDrawn_;
    const Word& p = kPrefixes[k % std::size(kPrefixes)];
    const Word& s = suffixes[(k / std::size(kPrefixes) + namesDrawn_) % suffixes.size()];
    return {std::string(p.text) + s.text, std::string(p.initials) + s.initials, s.text};
}

// Keeps names unique by numbering repeats.
void SampleMarket::Universe::add(Security s) {
    int& n = usedNames_[s.name];
    if (n++ > 0) {
        s.name += std::to_string(n);
        s.pinyin += std::to_string(n);
    }
    s.index = market_.securities_.size();
    market_.byCode_[{s.marketId, s.code}] = s.index;
    market_.securities_.push_back(std::move(s));
}

void SampleMarket::Universe::addIndex(int market, const char* code, const char* name, const char* initials,
                                      double base) {
    Security s;
    s.marketId = market;
    s.code = code;
    s.name = name;
    s.pinyin = initials;
    s.codeType = 16;
    s.basePrice = base;
    s.volatility = 0.012;
    s.limit = 0;
    s.floatShares = 3e10;
    s.totalShares = 4e10;
    add(s);
}

void SampleMarket::Universe::addMainlandIndices() {
    addIndex(2, "999999", "上证指数", "SZZS", 3200);
    addIndex(2, "000016", "上证50", "SZ50", 2700);
    addIndex(2, "000003", "B股指数", "BGZS", 260);
    addIndex(2, "000004", "工业指数", "GYZS", 2800);
    addIndex(2, "000005", "商业指数", "SYZS", 2600);
    addIndex(2, "000007", "地产指数", "DCZS", 4100);
    addIndex(2, "000008", "公用指数", "GYZS", 2300);
    addIndex(1, "399001", "深证成指", "SZCZ", 10400);
    addIndex(1, "399006", "创业板指", "CYBZ", 2100);
    addIndex(1, "399005", "中小板指", "ZXBZ", 6700);
    addIndex(1, "399300", "沪深300", "HS300", 3800);
    addIndex(1, "399241", "深证工业", "SZGY", 1900);
}

void SampleMarket::Universe::addStock(int market, int code, const char* mark) {
    Security s;
    s.marketId = market;
    s.code = sixDigits(code);
    Name name = nextName(kIndustries);
    s.name = name.text;
    s.pinyin = name.initials;
    s.industry = name.suffix; // a sector code once the industry sectors exist
    uint64_t h = hashOf(seed_, uint64_t(market), uint64_t(code));
    s.basePrice = roundTo(3 + 80 * std::pow(unit(h), 2.0), 2);
    s.floatShares = std::round(2e7 + 3e9 * std::pow(unit(mix(h)), 3.0));
    s.totalShares = std::round(s.floatShares * (1.0 + unit(mix(h + 1))));
    s.volatility = 0.012 + 0.02 * unit(mix(h + 2));
    s.limit = code >= 300000 && code < 310000 ? 0.20 : 0.10;
    s.mark = mark;
    s.suspended = unit(mix(h + 3)) < 0.01;
    add(s);
}

// The Shanghai and Shenzhen boards: codes from the first on by seeded gaps, every so many stocks in the
// connect scheme.
void SampleMarket::Universe::addMainlandStocks() {
    struct Board {
        int market, firstCode, count, maxGap;
        const char* mark;
        int markEvery, markAt;
    };
    constexpr Board boards[] = {
        {2, 600000, 240, 12, "HGT", 3, 0}, // Shanghai main board
        {1, 1, 120, 20, "SGT", 4, 0},      // Shenzhen main board
        {1, 2001, 60, 10, "SGT", 4, 1},    // small and medium enterprises
        {1, 300001, 80, 10, "SGT", 5, 0},  // ChiNext
    };
    for (size_t b = 0; b < std::size(boards); ++b) {
        const Board& board = boards[b];
        int code = board.firstCode;
        for (int i = 0; i < board.count; ++i) {
            addStock(board.market, code, i % board.markEvery == board.markAt ? board.mark : "");
            code += 1 + int(hashOf(seed_, b + 1, uint64_t(i)) % uint64_t(board.maxGap));
        }
    }
}

void SampleMarket::Universe::addNeeqStocks() {
    for (int i = 0; i < 30; ++i) {
        Security s;
        s.marketId = 4;
        s.code = sixDigits(i < 15 ? 430001 + i * 7 : 830001 + (i - 15) * 11);
        Name name = nextName(kIndustries);
        s.name = name.text;
        s.pinyin = name.initials;
        s.basePrice = roundTo(1 + 15 * unit(hashOf(seed_, 5, uint64_t(i))), 2);
        s.floatShares = 3e7;
        s.totalShares = 6e7;
        s.limit = 0;
        s.volatility = 0.03;
        add(s);
    }
}

void SampleMarket::Universe::addHongKong() {
    addIndex(5, "HSI", "恒生指数", "HSZS", 23000);
    addIndex(5, "HZ5014", "国企指数", "GQZS", 8300);
    addIndex(5, "HZ5015", "红筹指数", "HCZS", 3900);
    for (int i = 0; i < 80; ++i) {
        Security s;
        s.marketId = 5;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%05d", 1 + i * 13 + int(hashOf(seed_, 6, uint64_t(i)) % 13));
        s.code = buf;
        Name name = nextName(kHongKongSuffixes);
        s.name = name.text;
        s.pinyin = name.initials;
        s.digits = 3;
        s.basePrice = roundTo(0.5 + 300 * std::pow(unit(hashOf(seed_, 7, uint64_t(i))), 3.0), 3);
        s.floatShares = 5e8 + 5e9 * unit(hashOf(seed_, 8, uint64_t(i)));
        s.totalShares = s.floatShares;
        s.limit = 0;
        s.volatility = 0.025;
        hongKong_.push_back(market_.securities_.size());
        add(s);
    }
}

// The connect markets list Hong Kong stocks again, under the same name and with the Hong Kong prices.
void SampleMarket::Universe::addConnectListings() {
    auto& securities = market_.securities_;
    for (int market : {33, 32}) {
        for (size_t i = 0; i < hongKong_.size(); i += (market == 33 ? 2 : 3)) {
            Security s = securities[hongKong_[i]];
            s.marketId = market;
            s.mark = market == 33 ? "HGT" : "SGT";
            s.index = hongKong_[i]; // the key of its price path
            market_.byCode_[{market, s.code}] = securities.size();
            securities.push_back(std::move(s));
        }
    }
}

void SampleMarket::Universe::addIndexFutures() {
    const char* futures[][3] = {
        {"IFL0", "沪深主连", "HSZL"}, {"IHL0", "上证主连", "SZZL"}, {"ICL0", "中证主连", "ZZZL"}};
    for (int i = 0; i < 3; ++i) {
        Security s;
        s.marketId = 21;
        s.code = futures[i][0];
        s.name = futures[i][1];
        s.pinyin = futures[i][2];
        s.productType = 590 + i;
        s.basePrice = 3800 - i * 900;
        s.limit = 0.10;
        s.volatility = 0.015;
        s.floatShares = 1e6;
        s.totalShares = 1e6;
        add(s);
    }
}

// The funds the stock options are written on.
void SampleMarket::Universe::addExchangeTradedFunds() {
    const char* funds[][3] = {{"510050", "50ETF", "50ETF"}, {"510300", "300ETF", "300ETF"}};
    for (int i = 0; i < 2; ++i) {
        Security s;
        s.marketId = 2;
        s.code = funds[i][0];
        s.name = funds[i][1];
        s.pinyin = funds[i][2];
        s.codeType = 3;
        s.productType = 3;
        s.digits = 3;
        s.basePrice = i == 0 ? 2.75 : 3.95;
        s.volatility = 0.012;
        s.floatShares = 2e10;
        s.totalShares = 2e10;
        add(s);
    }
}

// The world's stock indices on market 8 under product type 4, in the station's regional order (the Americas,
// Europe, Asia and the Pacific); the last one is named after no country.
void SampleMarket::Universe::addWorldIndices() {
    struct World {
        const char *code, *name, *initials;
        double base;
    };
    constexpr World indices[] = {
        {"DJI", "道琼工业", "DQGY", 38600},      {"IXIC", "NASDAQ", "NASDAQ", 16200},
        {"SPX", "S&P 500", "SP500", 5100},       {"GSPTSE", "加拿大股市", "JNDGS", 21800},
        {"BVSP", "巴西股市", "BXGS", 128000},    {"MXX", "墨西哥股市", "MXGGS", 55000},
        {"FTSE", "英国股市", "YGGS", 7900},      {"GDAXI", "德国股市", "DGGS", 17800},
        {"FCHI", "法国股市", "FGGS", 8000},      {"SSMI", "瑞士股市", "RSGS", 11300},
        {"FTMIB", "意大利股市", "YDLGS", 33000}, {"IBEX", "西班牙股市", "XBYGS", 10500},
        {"AEX", "荷兰股市", "HLGS", 850},        {"OMXS30", "瑞典股市", "RDGS", 2400},
        {"RTS", "俄罗斯股市", "ELSGS", 1100},    {"N225", "日经225", "RJ225", 39000},
        {"KS11", "韩国股市", "HGGS", 2650},      {"800000", "香港恒生指数", "XGHSZS", 17000},
        {"800003", "台湾加权", "TWJQ", 20000},   {"STI", "新加坡股市", "XJPGS", 3200},
        {"SENSEX", "印度股市", "YDGS", 72000},   {"AS51", "澳洲股市", "AZGS", 7700},
        {"NZ50", "新西兰股市", "XXLGS", 11800},  {"KLSE", "马来西亚股市", "MLXYGS", 1550},
        {"JKSE", "印尼股市", "YNGS", 7200},      {"SET", "泰国股市", "TGGS", 1380},
        {"PSEI", "菲律宾股市", "FLBGS", 6900},   {"VNINDEX", "越南股市", "YNGS", 1250},
        {"GOX", "CBOE黄金", "CBOEHJ", 200},      {"BDI", "波罗的海指数", "BLDHZS", 1800},
    };
    for (const auto& w : indices) {
        Security s;
        s.marketId = 8;
        s.code = w.code;
        s.name = w.name;
        s.pinyin = w.initials;
        s.codeType = 16;
        s.productType = 4;
        s.basePrice = w.base;
        s.volatility = 0.012;
        s.limit = 0;
        // Units such that a day trades some hundred billion.
        s.floatShares = std::round(5e12 / w.base);
        s.totalShares = s.floatShares;
        add(s);
    }
}

// National-debt reverse repos under product type 530: Shanghai's on market 2, Shenzhen's on market 1, each
// priced as its annual yield in percent with three decimals.
void SampleMarket::Universe::addReverseRepos() {
    struct Repo {
        int market;
        const char *code, *name;
        double yield;
    };
    constexpr Repo repos[] = {
        {2, "204001", "GC001", 1.850}, {2, "204002", "GC002", 1.905}, {2, "204003", "GC003", 1.920},
        {2, "204004", "GC004", 1.935}, {2, "204007", "GC007", 1.980}, {2, "204014", "GC014", 2.010},
        {2, "204028", "GC028", 2.050}, {2, "204091", "GC091", 2.100}, {2, "204182", "GC182", 2.150},
        {1, "131810", "R-001", 1.830}, {1, "131811", "R-002", 1.890}, {1, "131800", "R-003", 1.910},
        {1, "131809", "R-004", 1.925}, {1, "131801", "R-007", 1.970}, {1, "131802", "R-014", 2.000},
        {1, "131803", "R-028", 2.040}, {1, "131805", "R-091", 2.090}, {1, "131806", "R-182", 2.140},
    };
    for (const auto& r : repos) {
        Security s;
        s.marketId = r.market;
        s.code = r.code;
        s.name = r.name;
        s.pinyin = r.name;
        s.codeType = 32;
        s.productType = 530;
        s.digits = 3;
        s.basePrice = r.yield;
        s.volatility = 0.06;
        s.limit = 0;
        s.floatShares = 1e9;
        s.totalShares = 1e9;
        add(s);
    }
}

// Government and corporate bonds (product type 32) of both exchanges and Shenzhen's listed funds (product type 3),
// for the other-markets page's lists.
void SampleMarket::Universe::addBondsAndFunds() {
    struct Listing {
        int market;
        const char *code, *name, *initials;
        int type;
        double price;
    };
    constexpr Listing listings[] = {
        {2, "019547", "16国债19", "16GZ19", 32, 100.12}, {2, "019640", "20国债10", "20GZ10", 32, 99.85},
        {2, "010107", "21国债7", "21GZ7", 32, 101.30},   {2, "122780", "11中石化", "11ZSH", 32, 100.45},
        {1, "101516", "国债1516", "GZ1516", 32, 99.70},  {1, "101908", "国债1908", "GZ1908", 32, 100.05},
        {1, "112683", "18万科01", "18WK01", 32, 101.10}, {1, "159915", "创业板ETF", "CYBETF", 3, 2.15},
        {1, "159919", "300ETF", "300ETF", 3, 3.98},      {1, "159949", "创业板50", "CYB50", 3, 1.05},
    };
    for (const auto& l : listings) {
        Security s;
        s.marketId = l.market;
        s.code = l.code;
        s.name = l.name;
        s.pinyin = l.initials;
        s.codeType = l.type;
        s.productType = l.type;
        s.digits = 3;
        s.basePrice = l.price;
        s.volatility = l.type == 32 ? 0.0012 : 0.015;
        s.limit = 0;
        s.floatShares = 5e8;
        s.totalShares = 5e8;
        add(s);
    }
}

// Shanghai's B shares, quoted in US dollars to the tenth of a cent.
void SampleMarket::Universe::addBShares() {
    int code = 900901;
    for (int i = 0; i < 15; ++i) {
        Security s;
        s.marketId = 2;
        s.code = sixDigits(code);
        Name name = nextName(kBShareSuffixes);
        s.name = name.text;
        s.pinyin = name.initials;
        s.codeType = 2;
        s.digits = 3;
        const uint64_t h = hashOf(seed_, 9, uint64_t(i));
        s.basePrice = roundTo(0.3 + 1.5 * unit(h), 3);
        s.floatShares = std::round(1e8 + 7e8 * unit(mix(h)));
        s.totalShares = std::round(s.floatShares * (1.5 + unit(mix(h + 1))));
        s.volatility = 0.012 + 0.015 * unit(mix(h + 2));
        add(s);
        code += 1 + int(hashOf(seed_, 10, uint64_t(i)) % 4);
    }
}

// The indices' constituents: Shanghai's and Shenzhen's by board, industry or size, Hong Kong's by size and by kind
// of company. An index's float is its constituents'.
void SampleMarket::Universe::addIndexConstituents() {
    const auto& all = market_.securities_;
    auto pick = [&](auto keep) {
        std::vector<size_t> out;
        for (size_t i = 0; i < all.size(); ++i)
            if (keep(all[i])) out.push_back(i);
        return out;
    };
    auto largest = [&](std::vector<size_t> from, size_t count) {
        std::stable_sort(from.begin(), from.end(), [&](size_t a, size_t b) {
            return all[a].basePrice * all[a].floatShares > all[b].basePrice * all[b].floatShares;
        });
        from.resize(std::min(count, from.size()));
        std::sort(from.begin(), from.end());
        return from;
    };
    auto industry = [&](const Security& s, std::initializer_list<std::string_view> names) {
        const Sector* sec = market_.sector(s.industry);
        return sec && std::find(names.begin(), names.end(), sec->name) != names.end();
    };
    const std::initializer_list<std::string_view> industrial = {"能源", "电子", "汽车", "化工", "钢铁", "机械", "建材"};
    auto shanghai = [](const Security& s) { return s.marketId == 2 && s.codeType == 1; };
    auto shenzhen = [](const Security& s) { return s.marketId == 1 && s.codeType == 1; };
    auto board = [&](const char* prefix) {
        return pick([&](const Security& s) { return shenzhen(s) && s.code.starts_with(prefix); });
    };
    const auto hongKong = pick([](const Security& s) { return s.marketId == 5 && s.codeType == 1; });
    auto everyThird = [&](size_t from) {
        std::vector<size_t> out;
        for (size_t k = from; k < hongKong.size(); k += 3) out.push_back(hongKong[k]);
        return out;
    };
    const std::pair<std::pair<int, const char*>, std::vector<size_t>> indices[] = {
        {{2, "999999"}, pick(shanghai)},
        {{2, "000016"}, largest(pick(shanghai), 50)},
        {{2, "000003"}, pick([](const Security& s) { return s.marketId == 2 && s.codeType == 2; })},
        {{2, "000004"}, pick([&](const Security& s) { return shanghai(s) && industry(s, industrial); })},
        {{2, "000005"}, pick([&](const Security& s) {
             return shanghai(s) && industry(s, {"食品", "物流", "传媒"});
         })},
        {{2, "000007"}, pick([&](const Security& s) { return shanghai(s) && industry(s, {"地产"}); })},
        {{2, "000008"}, pick([&](const Security& s) {
             return shanghai(s) && industry(s, {"电力", "环保", "通信", "航空"});
         })},
        {{1, "399001"}, pick(shenzhen)},
        {{1, "399006"}, board("300")},
        {{1, "399005"}, board("002")},
        {{1, "399300"}, largest(pick([&](const Security& s) { return shanghai(s) || shenzhen(s); }), 300)},
        {{1, "399241"}, pick([&](const Security& s) { return shenzhen(s) && industry(s, industrial); })},
        {{5, "HSI"}, largest(hongKong, 50)},
        {{5, "HZ5014"}, everyThird(0)},
        {{5, "HZ5015"}, everyThird(1)},
    };
    for (const auto& [key, members] : indices) {
        const size_t at = market_.byCode_.at({key.first, key.second});
        Security& index = market_.securities_[at];
        index.floatShares = index.totalShares = 0;
        for (size_t i : members) {
            index.floatShares += all[i].floatShares;
            index.totalShares += all[i].totalShares;
        }
        market_.members_[at] = members;
    }
}

std::string SampleMarket::Universe::nextSectorCode() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "BK%04d", ++sectorsMade_);
    return buf;
}

// One sector per industry, holding the Shanghai and Shenzhen stocks named after it.
void SampleMarket::Universe::addIndustrySectors() {
    for (const Word& w : kIndustries) {
        Sector sec;
        sec.code = nextSectorCode();
        sec.name = w.text;
        sec.kind = 1;
        for (size_t i = 0; i < market_.securities_.size(); ++i) {
            auto& s = market_.securities_[i];
            if (isMainlandStock(s) && s.industry == w.text) {
                sec.members.push_back(i);
                s.industry = sec.code;
            }
        }
        market_.sectors_.push_back(std::move(sec));
    }
}

// Concepts and regions draw their members by seed, about one Shanghai or Shenzhen stock in twelve.
void SampleMarket::Universe::addConceptAndRegionSectors() {
    auto addSeeded = [&](const char* name, int kind) {
        Sector sec;
        sec.code = nextSectorCode();
        sec.name = name;
        sec.kind = kind;
        const uint64_t key = uint64_t(sectorsMade_ + 1);
        for (size_t i = 0; i < market_.securities_.size(); ++i) {
            if (isMainlandStock(market_.securities_[i]) && unit(hashOf(seed_, key, i)) < 0.08) sec.members.push_back(i);
        }
        market_.sectors_.push_back(std::move(sec));
    };
    for (const char* c : kConcepts) addSeeded(c, 2);
    for (const char* r : kRegions) addSeeded(r, 3);
}

// The code list's second generation: a Shanghai A share and a Shenzhen fund listed, and the last ChiNext stock
// delisted (it stays among the securities, with its history, but find() no longer knows it).
void SampleMarket::Universe::addSecondGeneration() {
    auto& securities = market_.securities_;
    for (size_t i = securities.size(); i-- > 0;) {
        const Security& s = securities[i];
        if (s.marketId == 1 && s.codeType == 1 && s.code.rfind("300", 0) == 0) {
            market_.delisted_ = i;
            market_.byCode_.erase({s.marketId, s.code});
            break;
        }
    }
    market_.firstNewListing_ = securities.size();
    Security share;
    share.marketId = 2;
    share.code = "605999";
    share.name = "新华科创";
    share.pinyin = "XHKC";
    share.basePrice = 18.5;
    share.floatShares = 4e8;
    share.totalShares = 1e9;
    share.volatility = 0.025;
    add(share);
    Security fund;
    fund.marketId = 1;
    fund.code = "159999";
    fund.name = "新能源ETF";
    fund.pinyin = "XNYETF";
    fund.codeType = 3;
    fund.productType = 3;
    fund.digits = 3;
    fund.basePrice = 1.2;
    fund.volatility = 0.015;
    fund.limit = 0;
    fund.floatShares = 3e9;
    fund.totalShares = 3e9;
    add(fund);
}

// Indices the Shanghai exchange lists as well: the same index under its Shanghai code, with the same prices (the
// Me screen's market weather asks the CSI 300 on market 2). Listed in both generations of the code list.
void SampleMarket::Universe::addShanghaiIndexListings() {
    auto& securities = market_.securities_;
    market_.endNewListings_ = securities.size();
    const size_t shenzhen = market_.byCode_.at({1, "399300"});
    Security s = securities[shenzhen];
    s.marketId = 2;
    s.code = "000300";
    s.index = shenzhen; // the key of its price path
    market_.byCode_[{s.marketId, s.code}] = securities.size();
    securities.push_back(std::move(s));
}

} // namespace station
