#include "station/quotes/SampleMarket.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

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

const char* kConcepts[] = {"新能源", "人工智能", "芯片", "5G概念", "大数据", "白酒",
                           "锂电池", "光伏",     "医疗器械", "军工", "云计算", "区块链"};
const char* kRegions[] = {"上海", "北京", "广东", "浙江", "江苏", "山东", "四川", "福建"};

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

void SampleMarket::build() {
    size_t nameCounter = 0;
    auto nextName = [&](const Word* suffixes, size_t suffixCount, std::string& industry) {
        size_t prefixCount = std::size(kPrefixes);
        // A seeded walk through the prefix x suffix grid gives unique names.
        size_t k = size_t(hashOf(seed_, 77) % 997) + nameCounter * 7919;
        ++nameCounter;
        const Word& p = kPrefixes[k % prefixCount];
        size_t si = (k / prefixCount + nameCounter) % suffixCount;
        const Word& s = suffixes[si];
        industry = s.text;
        return std::make_pair(std::string(p.text) + s.text, std::string(p.initials) + s.initials);
    };
    std::map<std::string, int> usedNames;
    auto add = [&](Security s) {
        // Keep names unique by numbering repeats.
        int& n = usedNames[s.name];
        if (n++ > 0) {
            s.name += std::to_string(n);
            s.pinyin += std::to_string(n);
        }
        s.index = securities_.size();
        byCode_[{s.marketId, s.code}] = s.index;
        securities_.push_back(std::move(s));
    };
    auto index = [&](int market, const std::string& code, const std::string& name, const std::string& pinyin,
                     double base) {
        Security s;
        s.marketId = market;
        s.code = code;
        s.name = name;
        s.pinyin = pinyin;
        s.codeType = 16;
        s.basePrice = base;
        s.volatility = 0.012;
        s.limit = 0;
        s.floatShares = 3e10;
        s.totalShares = 4e10;
        add(s);
    };

    index(2, "999999", "上证指数", "SZZS", 3200);
    index(2, "000016", "上证50", "SZ50", 2700);
    index(2, "000003", "B股指数", "BGZS", 260);
    index(2, "000004", "工业指数", "GYZS", 2800);
    index(2, "000005", "商业指数", "SYZS", 2600);
    index(2, "000007", "地产指数", "DCZS", 4100);
    index(2, "000008", "公用指数", "GYZS", 2300);
    index(1, "399001", "深证成指", "SZCZ", 10400);
    index(1, "399006", "创业板指", "CYBZ", 2100);
    index(1, "399005", "中小板指", "ZXBZ", 6700);
    index(1, "399300", "沪深300", "HS300", 3800);
    index(1, "399241", "深证工业", "SZGY", 1900);

    auto stock = [&](int market, int code, const std::string& mark) {
        Security s;
        s.marketId = market;
        s.code = sixDigits(code);
        auto [name, pinyin] = nextName(kIndustries, std::size(kIndustries), s.industry);
        s.name = name;
        s.pinyin = pinyin;
        uint64_t h = hashOf(seed_, uint64_t(market), uint64_t(code));
        s.basePrice = roundTo(3 + 80 * std::pow(unit(h), 2.0), 2);
        s.floatShares = std::round(2e7 + 3e9 * std::pow(unit(mix(h)), 3.0));
        s.totalShares = std::round(s.floatShares * (1.0 + unit(mix(h + 1))));
        s.volatility = 0.012 + 0.02 * unit(mix(h + 2));
        s.limit = code >= 300000 && code < 310000 ? 0.20 : 0.10;
        s.mark = mark;
        s.suspended = unit(mix(h + 3)) < 0.01;
        add(s);
    };
    int code = 600000;
    for (int i = 0; i < 240; ++i) {
        stock(2, code, i % 3 == 0 ? "HGT" : "");
        code += 1 + int(hashOf(seed_, 1, uint64_t(i)) % 12);
    }
    code = 1;
    for (int i = 0; i < 120; ++i) {
        stock(1, code, i % 4 == 0 ? "SGT" : "");
        code += 1 + int(hashOf(seed_, 2, uint64_t(i)) % 20);
    }
    code = 2001;
    for (int i = 0; i < 60; ++i) {
        stock(1, code, i % 4 == 1 ? "SGT" : "");
        code += 1 + int(hashOf(seed_, 3, uint64_t(i)) % 10);
    }
    code = 300001;
    for (int i = 0; i < 80; ++i) {
        stock(1, code, i % 5 == 0 ? "SGT" : "");
        code += 1 + int(hashOf(seed_, 4, uint64_t(i)) % 10);
    }
    for (int i = 0; i < 30; ++i) {
        Security s;
        s.marketId = 4;
        s.code = sixDigits(i < 15 ? 430001 + i * 7 : 830001 + (i - 15) * 11);
        auto [name, pinyin] = nextName(kIndustries, std::size(kIndustries), s.industry);
        s.name = name;
        s.pinyin = pinyin;
        s.industry.clear();
        s.basePrice = roundTo(1 + 15 * unit(hashOf(seed_, 5, uint64_t(i))), 2);
        s.floatShares = 3e7;
        s.totalShares = 6e7;
        s.limit = 0;
        s.volatility = 0.03;
        add(s);
    }

    index(5, "HSI", "恒生指数", "HSZS", 23000);
    index(5, "HZ5014", "国企指数", "GQZS", 8300);
    index(5, "HZ5015", "红筹指数", "HCZS", 3900);
    std::vector<size_t> hongKong;
    for (int i = 0; i < 80; ++i) {
        Security s;
        s.marketId = 5;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%05d", 1 + i * 13 + int(hashOf(seed_, 6, uint64_t(i)) % 13));
        s.code = buf;
        std::string ignored;
        auto [name, pinyin] = nextName(kHongKongSuffixes, std::size(kHongKongSuffixes), ignored);
        s.name = name;
        s.pinyin = pinyin;
        s.digits = 3;
        s.basePrice = roundTo(0.5 + 300 * std::pow(unit(hashOf(seed_, 7, uint64_t(i))), 3.0), 3);
        s.floatShares = 5e8 + 5e9 * unit(hashOf(seed_, 8, uint64_t(i)));
        s.totalShares = s.floatShares;
        s.limit = 0;
        s.volatility = 0.025;
        hongKong.push_back(securities_.size());
        add(s);
    }
    // The connect markets list Hong Kong stocks again; they share the Hong Kong prices.
    for (int market : {33, 32}) {
        for (size_t i = 0; i < hongKong.size(); i += (market == 33 ? 2 : 3)) {
            Security s = securities_[hongKong[i]];
            s.marketId = market;
            s.mark = market == 33 ? "HGT" : "SGT";
            usedNames[s.name] = 0; // same name on purpose
            size_t shared = hongKong[i];
            add(s);
            securities_.back().index = shared; // price path key: the Hong Kong listing
            byCode_[{market, s.code}] = securities_.size() - 1;
        }
    }
    const char* futures[][3] = {{"IFL0", "沪深主连", "HSZL"}, {"IHL0", "上证主连", "SZZL"}, {"ICL0", "中证主连", "ZZZL"}};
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

    // Sectors: industries by name, then seeded concepts and regions.
    int bk = 1;
    auto bkCode = [&] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "BK%04d", bk++);
        return std::string(buf);
    };
    for (const Word& w : kIndustries) {
        Sector sec;
        sec.code = bkCode();
        sec.name = w.text;
        sec.kind = 1;
        for (size_t i = 0; i < securities_.size(); ++i) {
            auto& s = securities_[i];
            if ((s.marketId == 1 || s.marketId == 2) && s.codeType == 1 && s.industry == w.text) {
                sec.members.push_back(i);
                s.industry = sec.code;
            }
        }
        sectors_.push_back(std::move(sec));
    }
    auto randomSector = [&](const char* name, int kind) {
        Sector sec;
        sec.code = bkCode();
        sec.name = name;
        sec.kind = kind;
        for (size_t i = 0; i < securities_.size(); ++i) {
            auto& s = securities_[i];
            if ((s.marketId == 1 || s.marketId == 2) && s.codeType == 1 &&
                unit(hashOf(seed_, uint64_t(bk), i)) < 0.08)
                sec.members.push_back(i);
        }
        sectors_.push_back(std::move(sec));
    };
    for (const char* c : kConcepts) randomSector(c, 2);
    for (const char* r : kRegions) randomSector(r, 3);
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

double SampleMarket::closeOfDay(const Security& s, int yyyymmdd) const {
    // A smooth trend (cosine-interpolated knots every 30 days) plus a bounded daily jitter keeps every
    // day's move inside the price limit without looking back through history.
    // A suspended security does not trade: every day closes where it stood.
    if (s.suspended) return s.basePrice;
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
    for (int i = 1; i <= 240; ++i) walk[i] = walk[i - 1] + normal(hashOf(seed_, s.index, day, 100 + uint64_t(i))) * sigma;
    double lo = s.limit > 0 ? p->preClose * (1 - s.limit) : 0;
    double hi = s.limit > 0 ? p->preClose * (1 + s.limit) : 1e300;
    double dailyVolume = s.floatShares * (0.003 + 0.03 * unit(hashOf(seed_, s.index, day, 14)));
    for (int i = 0; i <= 240; ++i) {
        double f = i / 240.0;
        double bridge = walk[i] - f * walk[240];
        double price = p->open + (p->close - p->open) * f + p->preClose * bridge;
        p->price[i] = roundTo(std::clamp(price, std::max(lo, 0.001), hi), s.digits);
        // Busier at the open and the close.
        double shape = 1.5 - std::sin(f * std::numbers::pi);
        p->volume[i] = std::round(dailyVolume / 241 * shape * (0.5 + unit(hashOf(seed_, s.index, day, 400 + uint64_t(i)))) /
                                  100) * 100;
    }
    p->price[240] = roundTo(std::clamp(p->close, std::max(lo, 0.001), hi), s.digits);
    if (s.suspended) {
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
    if (s.suspended) q.status = 6;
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

std::vector<Bar> SampleMarket::bars(const Security& s, int periodCode, int count, int yyyymmdd, int hhmm) const {
    std::vector<Bar> out;
    count = std::clamp(count, 0, 1000);
    if (count == 0) return out;
    int unitKind = periodCode >> 8, units = std::max(1, periodCode & 0xFF);
    int day = tradingDay(yyyymmdd);
    if (day != yyyymmdd) hhmm = 1500;

    auto dayBar = [&](int d, int upTo) {
        auto p = dayPath(s, d);
        Bar b;
        b.date = d;
        b.preClose = p->preClose;
        int m = minuteIndex(upTo);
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
    };

    if (unitKind == 1) {
        // Minute bars of 5 x units minutes, newest last, over as many days as needed.
        int step = 5 * units;
        int d = day;
        int lastMinute = minuteIndex(hhmm);
        while (int(out.size()) < count) {
            auto p = dayPath(s, d);
            std::vector<Bar> dayBars;
            for (int start = 1; start <= lastMinute; start += step) {
                int end = std::min(start + step - 1, lastMinute);
                Bar b;
                b.date = d;
                b.time = minuteTime(end);
                b.open = p->price[start - 1];
                b.preClose = p->price[start - 1];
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
            d = previousTradingDay(d);
            lastMinute = 240;
            if (out.size() > size_t(count) * 2 + 500) break;
        }
    } else {
        std::vector<Bar> days;
        int d = day;
        // Weeks and months need more days than bars.
        int need = unitKind == 3 ? count * 5 : unitKind == 4 ? count * 23 : count;
        need = std::min(need, 3000);
        for (int i = 0; i < need; ++i) {
            days.insert(days.begin(), dayBar(d, i == 0 ? hhmm : 1500));
            d = previousTradingDay(d);
        }
        if (unitKind == 2) {
            out = std::move(days);
        } else {
            int64_t lastGroup = 0;
            for (auto& b : days) {
                int64_t n = dayNumber(b.date);
                // Weeks start on Monday; months by yyyymm.
                int64_t group = unitKind == 3 ? (n - (weekdayOf(n) - 2)) : b.date / 100;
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
        }
    }
    if (int(out.size()) > count) out.erase(out.begin(), out.end() - count);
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
