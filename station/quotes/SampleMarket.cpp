#include "station/quotes/SampleMarket.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <span>

namespace station {

namespace {

uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t hashOf(uint64_t a, uint64_t b = 0, uint64_t c = 0, uint64_t d = 0) {
    return mix(mix(mix(mix(a) ^ b) ^ c) ^ d);
}

// Uniform in [0, 1).
double unit(uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }
// Uniform in [-1, 1).
double signedUnit(uint64_t h) { return unit(h) * 2 - 1; }

double normal(uint64_t h) {
    double u1 = std::max(unit(mix(h)), 1e-12), u2 = unit(mix(h ^ 0xABCDEFull));
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

double roundTo(double v, int digits) {
    double s = std::pow(10.0, digits);
    return std::round(v * s) / s;
}

int64_t dayNumber(int yyyymmdd) {
    platform::DateComponents c;
    c.year = yyyymmdd / 10000;
    c.month = yyyymmdd / 100 % 100;
    c.day = yyyymmdd % 100;
    return int64_t(std::floor(platform::Calendar::date(c, platform::TimeZone::utc()).secondsSince1970 / 86400));
}

int dateOfDayNumber(int64_t n) {
    auto c = platform::Calendar::components(platform::Date{double(n) * 86400}, platform::TimeZone::utc());
    return c.year * 10000 + c.month * 100 + c.day;
}

int weekdayOf(int64_t n) { // 1 = Sunday
    return int(((n % 7) + 7 + 4) % 7) + 1;
}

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

struct SampleMarket::DayPath {
    double preClose = 0, open = 0, close = 0;
    double price[241] = {};
    double volume[241] = {};
};

SampleMarket::SampleMarket(uint64_t seed) : seed_(seed) { build(); }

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
        s.wType = 590 + i;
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
        s.wType = 4;
        s.basePrice = w.base;
        s.volatility = 0.012;
        s.limit = 0;
        s.floatShares = 3e10;
        s.totalShares = 4e10;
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
        s.wType = 530;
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
        s.wType = l.type;
        s.digits = 3;
        s.basePrice = l.price;
        s.volatility = l.type == 32 ? 0.002 : 0.015;
        s.limit = 0;
        s.floatShares = 5e8;
        s.totalShares = 5e8;
        add(s);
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

const Security* SampleMarket::find(int marketId, const std::string& code) const {
    auto it = byCode_.find({marketId, code});
    if (it == byCode_.end() && marketId == 3) {
        // Market 3 stands for Shanghai and Shenzhen together.
        it = byCode_.find({2, code});
        if (it == byCode_.end()) it = byCode_.find({1, code});
    }
    return it == byCode_.end() ? nullptr : &securities_[it->second];
}

const Sector* SampleMarket::sector(const std::string& code) const {
    for (auto& s : sectors_)
        if (s.code == code) return &s;
    return nullptr;
}

std::vector<size_t> SampleMarket::constituents(const std::string& key) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < securities_.size(); ++i) {
        const auto& s = securities_[i];
        if (s.codeType != 1) continue;
        if ((key == "sh#000001" && s.marketId == 2) || (key == "sz#399001" && s.marketId == 1) ||
            (key == "sz#399006" && s.marketId == 1 && s.code.rfind("300", 0) == 0))
            out.push_back(i);
    }
    return out;
}

int SampleMarket::tradingDay(int yyyymmdd) {
    int64_t n = dayNumber(yyyymmdd);
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) --n;
    return dateOfDayNumber(n);
}

int SampleMarket::previousTradingDay(int yyyymmdd) {
    int64_t n = dayNumber(yyyymmdd) - 1;
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) --n;
    return dateOfDayNumber(n);
}

int SampleMarket::minuteIndex(int hhmm) {
    int m = hhmm / 100 * 60 + hhmm % 100;
    if (m <= 9 * 60 + 30) return 0;
    if (m <= 11 * 60 + 30) return m - (9 * 60 + 30);
    if (m <= 13 * 60) return 120;
    if (m <= 15 * 60) return 120 + m - 13 * 60;
    return 240;
}

int SampleMarket::minuteTime(int index) {
    int m = index <= 120 ? 9 * 60 + 30 + index : 13 * 60 + (index - 120);
    return m / 60 * 100 + m % 60;
}

void SampleMarket::localNow(int& yyyymmdd, int& hhmmss) {
    auto c = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    yyyymmdd = c.year * 10000 + c.month * 100 + c.day;
    hhmmss = c.hour * 10000 + c.minute * 100 + c.second;
}

// A smooth trend (cosine-interpolated knots every 30 days) plus a bounded daily jitter keeps every day's move
// inside the price limit without looking back through history.
double SampleMarket::trendClose(const Security& s, int yyyymmdd) const {
    int64_t n = dayNumber(yyyymmdd);
    int64_t knot = n >= 0 ? n / 30 : (n - 29) / 30;
    double t = double(n - knot * 30) / 30.0;
    double a = signedUnit(hashOf(seed_, s.index, uint64_t(knot), 11));
    double b = signedUnit(hashOf(seed_, s.index, uint64_t(knot + 1), 11));
    double w = (1 - std::cos(t * std::numbers::pi)) / 2;
    double trend = (a * (1 - w) + b * w) * 0.30;
    double jitter = signedUnit(hashOf(seed_, s.index, uint64_t(n), 12)) * std::min(s.volatility, 0.03);
    return roundTo(s.basePrice * std::exp(trend + jitter), s.digits);
}

double SampleMarket::closeOfDay(const Security& s, int yyyymmdd) const {
    // A suspended security does not trade: every day closes where it stood.
    if (s.suspended) return s.basePrice;
    // Edge days sit among ordinary days (dayKind), whose closes follow the trend.
    switch (dayKind(s, yyyymmdd)) {
    case DayKind::Normal: return trendClose(s, yyyymmdd);
    case DayKind::Suspended: return trendClose(s, previousTradingDay(yyyymmdd));
    case DayKind::Gap: return trendClose(s, previousTradingDay(gapStart(s, yyyymmdd, nullptr)));
    case DayKind::LimitUp: return limitPrice(s, trendClose(s, previousTradingDay(yyyymmdd)), 1);
    case DayKind::LimitDown: return limitPrice(s, trendClose(s, previousTradingDay(yyyymmdd)), -1);
    }
    return trendClose(s, yyyymmdd);
}

double SampleMarket::limitPrice(const Security& s, double preClose, int direction) const {
    return roundTo(preClose * (1 + direction * s.limit), s.digits);
}

bool SampleMarket::adjustable(const Security& s) {
    return (s.marketId == 1 || s.marketId == 2) && (s.codeType == 1 || s.codeType == 2);
}

namespace {

int nextTradingDay(int yyyymmdd) {
    int64_t n = dayNumber(yyyymmdd) + 1;
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) ++n;
    return dateOfDayNumber(n);
}

} // namespace

// The day a seeded suspension of several trading days covering the day began, or 0.
int SampleMarket::gapStart(const Security& s, int yyyymmdd, int* length) const {
    int day = yyyymmdd;
    for (int back = 0; back < 7; ++back) {
        const uint64_t h = hashOf(seed_, s.index, uint64_t(dayNumber(day)), 16);
        const int days = 3 + int(mix(h) % 4);
        if (unit(h) < 0.004 && back < days) {
            if (length) *length = days;
            return day;
        }
        day = previousTradingDay(day);
    }
    return 0;
}

bool SampleMarket::withinLimit(const Security& s, double from, double to) const {
    return from > 0 && std::abs(to / from - 1) <= s.limit * 0.9;
}

// Edge days are seeded sparsely and kept only where the days around them are ordinary and the next day's move
// stays inside the price limit, so that every day's close is the previous close's neighbour.
SampleMarket::DayKind SampleMarket::dayKind(const Security& s, int yyyymmdd) const {
    if (!adjustable(s) || s.suspended || s.limit <= 0 || yyyymmdd < kHistoryStart) return DayKind::Normal;
    static std::mutex mutex;
    static std::map<std::tuple<uint64_t, size_t, int>, DayKind> cache;
    const auto key = std::make_tuple(seed_, s.index, yyyymmdd);
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    auto rawKind = [&](int day) {
        const double u = unit(hashOf(seed_, s.index, uint64_t(dayNumber(day)), 15));
        return u < 0.006   ? DayKind::Suspended
               : u < 0.016 ? DayKind::LimitUp
               : u < 0.026 ? DayKind::LimitDown
                           : DayKind::Normal;
    };
    DayKind kind = DayKind::Normal;
    int length = 0;
    if (int first = gapStart(s, yyyymmdd, &length)) {
        const int before = previousTradingDay(first);
        int after = first;
        for (int i = 0; i < length; ++i) after = nextTradingDay(after);
        if (!gapStart(s, before, nullptr) && !gapStart(s, after, nullptr) &&
            withinLimit(s, trendClose(s, before), trendClose(s, after)))
            kind = DayKind::Gap;
    } else if (DayKind raw = rawKind(yyyymmdd); raw != DayKind::Normal) {
        const int prev = previousTradingDay(yyyymmdd), next = nextTradingDay(yyyymmdd);
        if (rawKind(prev) == DayKind::Normal && rawKind(next) == DayKind::Normal && !gapStart(s, prev, nullptr) &&
            !gapStart(s, next, nullptr)) {
            const double base = trendClose(s, prev);
            const double close = raw == DayKind::LimitUp     ? limitPrice(s, base, 1)
                                 : raw == DayKind::LimitDown ? limitPrice(s, base, -1)
                                                             : base;
            if (withinLimit(s, close, trendClose(s, next))) kind = raw;
        }
    }
    std::lock_guard lock(mutex);
    if (cache.size() > 200000) cache.clear();
    cache[key] = kind;
    return kind;
}

int SampleMarket::exDividendDay(const Security& s, int year) const {
    const uint64_t h = hashOf(seed_, s.index, uint64_t(year), 17);
    int64_t n = dayNumber(year * 10000 + 601) + int64_t(h % 60);
    while (weekdayOf(n) == 1 || weekdayOf(n) == 7) ++n;
    return dateOfDayNumber(n);
}

double SampleMarket::dividendRate(const Security& s, int year) const {
    return 0.01 + 0.03 * unit(hashOf(seed_, s.index, uint64_t(year), 18));
}

void SampleMarket::adjust(const Security& s, std::vector<Bar>& bars, int fqType, int yyyymmdd) const {
    if (!adjustable(s) || (fqType != 1 && fqType != 2) || bars.empty()) return;
    struct Payout {
        int day;
        double rate;
    };
    std::vector<Payout> payouts;
    for (int year = kHistoryStart / 10000; year <= yyyymmdd / 10000; ++year) {
        int day = exDividendDay(s, year);
        if (day <= yyyymmdd) payouts.push_back({day, dividendRate(s, year)});
    }
    auto factor = [&](int date) {
        double f = 1;
        for (const auto& p : payouts) {
            if (fqType == 1 && date < p.day) f *= 1 - p.rate;
            if (fqType == 2 && date >= p.day) f /= 1 - p.rate;
        }
        return f;
    };
    for (auto& b : bars) {
        const double f = factor(b.date);
        for (double* v : {&b.open, &b.high, &b.low, &b.close, &b.preClose}) *v = roundTo(*v * f, s.digits);
    }
    for (size_t i = 1; i < bars.size(); ++i) bars[i].preClose = bars[i - 1].close;
}

std::shared_ptr<const SampleMarket::DayPath> SampleMarket::dayPath(const Security& s, int yyyymmdd) const {
    static std::mutex mutex;
    static std::map<std::tuple<uint64_t, size_t, int>, std::shared_ptr<const DayPath>> cache;
    auto key = std::make_tuple(seed_, s.index, yyyymmdd);
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
    }
    auto p = std::make_shared<DayPath>();
    p->preClose = closeOfDay(s, previousTradingDay(yyyymmdd));
    p->close = closeOfDay(s, yyyymmdd);
    const uint64_t day = uint64_t(dayNumber(yyyymmdd));
    p->open = roundTo(p->preClose * (1 + signedUnit(hashOf(seed_, s.index, day, 13)) * s.volatility * 0.3), s.digits);
    double walk[241] = {};
    double sigma = s.volatility / std::sqrt(240.0) * 0.8;
    for (int i = 1; i <= 240; ++i)
        walk[i] = walk[i - 1] + normal(hashOf(seed_, s.index, day, 100 + uint64_t(i))) * sigma;
    double lo = s.limit > 0 ? limitPrice(s, p->preClose, -1) : 0;
    double hi = s.limit > 0 ? limitPrice(s, p->preClose, 1) : 1e300;
    double dailyVolume = s.floatShares * (0.003 + 0.03 * unit(hashOf(seed_, s.index, day, 14)));
    for (int i = 0; i <= 240; ++i) {
        double f = i / 240.0;
        double bridge = walk[i] - f * walk[240];
        double price = p->open + (p->close - p->open) * f + p->preClose * bridge;
        p->price[i] = roundTo(std::clamp(price, std::max(lo, 0.001), hi), s.digits);
        // Busier at the open and the close.
        double shape = 1.5 - std::sin(f * std::numbers::pi);
        p->volume[i] =
            std::round(dailyVolume / 241 * shape * (0.5 + unit(hashOf(seed_, s.index, day, 400 + uint64_t(i)))) / 100) *
            100;
    }
    p->price[240] = roundTo(std::clamp(p->close, std::max(lo, 0.001), hi), s.digits);
    const DayKind kind = dayKind(s, yyyymmdd);
    if (s.suspended || kind == DayKind::Suspended || kind == DayKind::Gap) {
        for (int i = 0; i <= 240; ++i) {
            p->price[i] = p->preClose;
            p->volume[i] = 0;
        }
        p->open = p->close = p->preClose;
    }
    std::lock_guard lock(mutex);
    if (cache.size() > 20000) cache.clear();
    cache[key] = p;
    return p;
}

Quote SampleMarket::quote(const Security& s, int yyyymmdd, int hhmmss) const {
    Quote q;
    int day = tradingDay(yyyymmdd);
    int hhmm = hhmmss / 100;
    if (day != yyyymmdd) hhmm = 1500; // a weekend shows Friday's close
    auto p = dayPath(s, day);
    q.date = day;
    q.time = day != yyyymmdd ? 150000 : hhmmss;
    q.preClose = p->preClose;
    int m = minuteIndex(hhmm);
    int minutesOfDay = hhmm / 100 * 60 + hhmm % 100;
    bool beforeOpen = minutesOfDay < 9 * 60 + 30;
    if (beforeOpen) {
        q.status = minutesOfDay >= 9 * 60 + 15 ? 2 : 1;
        q.last = p->preClose;
        q.open = q.high = q.low = 0;
    } else {
        q.status = minutesOfDay > 15 * 60 ? 5 : (minutesOfDay > 11 * 60 + 30 && minutesOfDay < 13 * 60 ? 4 : 3);
        q.open = p->open;
        q.high = q.low = p->price[0];
        for (int i = 0; i <= m; ++i) {
            q.high = std::max(q.high, p->price[i]);
            q.low = std::min(q.low, p->price[i]);
            q.volume += p->volume[i];
            q.amount += p->volume[i] * p->price[i];
        }
        q.last = p->price[m];
        q.avgPrice = q.volume > 0 ? q.amount / q.volume : q.last;
        double past = p->price[std::max(0, m - 5)];
        q.fiveMinChange = past > 0 ? (q.last - past) / past * 100 : 0;
        double expected = s.floatShares * 0.0165 * (m + 1) / 241.0;
        q.volumeRatio = expected > 0 ? q.volume / expected : 0;
    }
    if (s.suspended || dayKind(s, day) == DayKind::Suspended || dayKind(s, day) == DayKind::Gap) {
        q.status = 6;
        q.suspended = true;
    }
    q.change = q.last - q.preClose;
    q.changePercent = q.preClose > 0 ? q.change / q.preClose * 100 : 0;
    q.amplitude = q.preClose > 0 && q.high > 0 ? (q.high - q.low) / q.preClose * 100 : 0;
    q.turnover = s.floatShares > 0 ? q.volume / s.floatShares * 100 : 0;
    double tick = std::pow(10.0, -s.digits);
    for (int i = 0; i < 5; ++i) {
        q.bid[i] = roundTo(q.last - tick * (i + 1), s.digits);
        q.ask[i] = roundTo(q.last + tick * (i + 1), s.digits);
        q.bidVol[i] = 100 * (1 + int(hashOf(seed_, s.index, uint64_t(hhmm), 20 + uint64_t(i)) % 500));
        q.askVol[i] = 100 * (1 + int(hashOf(seed_, s.index, uint64_t(hhmm), 30 + uint64_t(i)) % 500));
    }
    return q;
}

Quote SampleMarket::quoteNow(const Security& s) const {
    int d, t;
    localNow(d, t);
    return quote(s, d, t);
}

std::vector<MinutePoint> SampleMarket::minutes(const Security& s, int yyyymmdd, int hhmm) const {
    std::vector<MinutePoint> out;
    int day = tradingDay(yyyymmdd);
    if (day != yyyymmdd) hhmm = 1500;
    if (hhmm < 930) return out;
    auto p = dayPath(s, day);
    int m = minuteIndex(hhmm);
    double cumVol = 0, cumAmount = 0;
    for (int i = 0; i <= m; ++i) {
        MinutePoint pt;
        pt.time = minuteTime(i);
        pt.price = p->price[i];
        pt.volume = p->volume[i];
        pt.amount = p->volume[i] * p->price[i];
        cumVol += pt.volume;
        cumAmount += pt.amount;
        pt.avgPrice = cumVol > 0 ? roundTo(cumAmount / cumVol, s.digits + 1) : pt.price;
        out.push_back(pt);
    }
    return out;
}

Bar SampleMarket::dayBar(const Security& s, int yyyymmdd, int upToHhmm) const {
    auto p = dayPath(s, yyyymmdd);
    Bar b;
    b.date = yyyymmdd;
    b.preClose = p->preClose;
    int m = minuteIndex(upToHhmm);
    b.open = p->open;
    b.high = b.low = p->price[0];
    for (int i = 0; i <= m; ++i) {
        b.high = std::max(b.high, p->price[i]);
        b.low = std::min(b.low, p->price[i]);
        b.volume += p->volume[i];
        b.amount += p->volume[i] * p->price[i];
    }
    b.close = p->price[m];
    return b;
}

// Bars of `step` minutes, newest last, over as many trading days back as it takes, within the minute history
// that ends on `today`.
std::vector<Bar> SampleMarket::minuteBars(const Security& s, int step, int count, int day, int hhmm, int today) const {
    int first = today;
    for (int i = 0; i < kMinuteHistoryDays; ++i) first = previousTradingDay(first);
    std::vector<Bar> out;
    int lastMinute = minuteIndex(hhmm);
    while (int(out.size()) < count && day > first && day >= kHistoryStart) {
        const DayKind kind = dayKind(s, day);
        if (kind != DayKind::Gap && kind != DayKind::Suspended) {
            auto p = dayPath(s, day);
            std::vector<Bar> dayBars;
            for (int start = 1; start <= lastMinute; start += step) {
                int end = std::min(start + step - 1, lastMinute);
                Bar b;
                b.date = day;
                // A forming bar already carries the time it will end at, so it stays the same bar as it grows.
                b.time = minuteTime(std::min(start + step - 1, 240));
                b.open = p->price[start - 1];
                // The day's first bar follows the previous day's close.
                b.preClose = start == 1 ? p->preClose : p->price[start - 1];
                b.high = b.low = b.open;
                for (int i = start; i <= end; ++i) {
                    b.high = std::max(b.high, p->price[i]);
                    b.low = std::min(b.low, p->price[i]);
                    b.volume += p->volume[i];
                    b.amount += p->volume[i] * p->price[i];
                }
                b.close = p->price[end];
                dayBars.push_back(b);
            }
            out.insert(out.begin(), dayBars.begin(), dayBars.end());
        }
        day = previousTradingDay(day);
        lastMinute = 240;
    }
    return out;
}

// Day bars oldest first, the newest up to the given time; days of a suspension of several days have none, and
// before the open the day has none yet (the quote still shows the previous close).
std::vector<Bar> SampleMarket::dayBars(const Security& s, int count, int day, int hhmm) const {
    std::vector<Bar> days;
    bool newest = true;
    while (int(days.size()) < count && day >= kHistoryStart) {
        const bool opened = !newest || hhmm >= 930;
        if (opened && dayKind(s, day) != DayKind::Gap) days.insert(days.begin(), dayBar(s, day, newest ? hhmm : 1500));
        newest = false;
        day = previousTradingDay(day);
    }
    return days;
}

namespace {

// Day bars merged into weeks (from Monday) or months; a group is dated by its last day.
std::vector<Bar> groupedBars(const std::vector<Bar>& days, bool weeks) {
    std::vector<Bar> out;
    int64_t lastGroup = 0;
    for (const auto& b : days) {
        int64_t n = dayNumber(b.date);
        int64_t group = weeks ? (n - (weekdayOf(n) - 2)) : b.date / 100;
        if (out.empty() || lastGroup != group) {
            out.push_back(b);
        } else {
            Bar& g = out.back();
            g.high = std::max(g.high, b.high);
            g.low = std::min(g.low, b.low);
            g.close = b.close;
            g.volume += b.volume;
            g.amount += b.amount;
            g.date = b.date;
        }
        lastGroup = group;
    }
    return out;
}

} // namespace

namespace {

int64_t groupOf(int date, bool weeks) {
    int64_t n = dayNumber(date);
    return weeks ? (n - (weekdayOf(n) - 2)) : date / 100;
}

// Each bar follows the close of the bar before it.
void linkCloses(std::vector<Bar>& bars) {
    for (size_t i = 1; i < bars.size(); ++i) bars[i].preClose = bars[i - 1].close;
}

bool olderThan(const Bar& b, int date, int hhmm) { return b.date < date || (b.date == date && b.time < hhmm); }

} // namespace

std::vector<Bar> SampleMarket::bars(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm) const {
    count = std::clamp(count, 0, 1100);
    if (count == 0) return {};
    int unitKind = periodCode >> 8, units = std::max(1, periodCode & 0xFF);
    int day = tradingDay(yyyymmdd);
    if (day != yyyymmdd) hhmm = 1500;

    std::vector<Bar> out;
    if (unitKind == 1) {
        out = minuteBars(s, 5 * units, count, day, hhmm, day);
    } else if (unitKind == 2) {
        out = dayBars(s, count, day, hhmm);
    } else {
        // Weeks and months need more days than bars.
        int need = std::min(unitKind == 3 ? count * 5 + 5 : unitKind == 4 ? count * 23 + 23 : count, 4000);
        out = groupedBars(dayBars(s, need, day, hhmm), unitKind == 3);
    }
    if (int(out.size()) > count) out.erase(out.begin(), out.end() - count);
    linkCloses(out);
    return out;
}

std::vector<Bar> SampleMarket::barsBefore(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm,
                                          int beforeDate, int beforeHhmm) const {
    count = std::clamp(count, 0, 1100);
    const int today = tradingDay(yyyymmdd);
    if (today != yyyymmdd) hhmm = 1500;
    if (count == 0 || beforeDate < kHistoryStart) return {};
    if (beforeDate > today || (beforeDate == today && beforeHhmm > hhmm)) {
        beforeDate = today;
        beforeHhmm = hhmm;
    }
    int unitKind = periodCode >> 8, units = std::max(1, periodCode & 0xFF);
    std::vector<Bar> out;
    if (unitKind == 1) {
        // The bars of the asked day up to the asked minute, then older days.
        out = minuteBars(s, 5 * units, count + 60, tradingDay(beforeDate), beforeHhmm, today);
        std::erase_if(out, [&](const Bar& b) { return !olderThan(b, beforeDate, beforeHhmm); });
    } else if (unitKind == 2) {
        out = dayBars(s, count, previousTradingDay(beforeDate), 1500);
    } else {
        const bool weeks = unitKind == 3;
        int need = std::min(weeks ? count * 5 + 5 : count * 23 + 23, 4000);
        out = groupedBars(dayBars(s, need, previousTradingDay(beforeDate), 1500), weeks);
        // The days of the asked week or month before its date are not a bar of their own.
        while (!out.empty() && groupOf(out.back().date, weeks) == groupOf(beforeDate, weeks)) out.pop_back();
    }
    if (int(out.size()) > count) out.erase(out.begin(), out.end() - count);
    linkCloses(out);
    return out;
}

std::vector<Bar> SampleMarket::barsFrom(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm,
                                        int fromDate, int fromHhmm) const {
    auto out = bars(s, periodCode, 1100, yyyymmdd, hhmm);
    std::erase_if(out, [&](const Bar& b) { return olderThan(b, fromDate, fromHhmm); });
    if (int(out.size()) > count) out.erase(out.begin() + std::max(0, count), out.end());
    return out;
}

std::vector<Tick> SampleMarket::ticks(const Security& s, int yyyymmdd, int hhmmss, int count) const {
    std::vector<Tick> out;
    int day = tradingDay(yyyymmdd);
    int hhmm = day != yyyymmdd ? 1500 : hhmmss / 100;
    if (hhmm < 930 || count <= 0) return out;
    auto p = dayPath(s, day);
    int m = minuteIndex(hhmm);
    for (int i = std::max(0, m - count + 1); i <= m; ++i) {
        Tick t;
        t.time = minuteTime(i) * 100 + int(hashOf(seed_, s.index, uint64_t(i), 40) % 60);
        t.price = p->price[i];
        t.volume = std::max(100.0, std::round(p->volume[i] / 300) * 100);
        t.amount = t.volume * t.price;
        t.buy = i == 0 || p->price[i] >= p->price[i - 1];
        out.push_back(t);
    }
    return out;
}

Quote SampleMarket::sectorQuote(const Sector& sector, int yyyymmdd, int hhmmss) const {
    Quote q;
    double sum = 0;
    for (size_t i : sector.members) {
        Quote m = quote(securities_[i], yyyymmdd, hhmmss);
        sum += m.changePercent;
        q.volume += m.volume;
        q.amount += m.amount;
        if (m.change > 0)
            ++q.upCount;
        else if (m.change < 0)
            ++q.downCount;
        else
            ++q.flatCount;
        q.date = m.date;
        q.time = m.time;
        q.status = m.status;
    }
    double avg = sector.members.empty() ? 0 : sum / double(sector.members.size());
    q.preClose = 1000;
    q.last = roundTo(1000 * (1 + avg / 100), 2);
    q.open = 1000;
    q.high = std::max(q.last, 1000.0);
    q.low = std::min(q.last, 1000.0);
    q.change = q.last - q.preClose;
    q.changePercent = avg;
    return q;
}

} // namespace station
