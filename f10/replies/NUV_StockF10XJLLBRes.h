#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

// A stock's cash-flow statement (6, 6013): one text field per item code of the object "news"; items 10
// and 11 of group E carry three digits ("FE010", "FE011").
class NUV_StockF10XJLLBRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10XJLLBRes, NUV_BaseRes)
public:
    std::optional<std::string> xssptglwxj;    // "FA01", cash received from sales of goods and rendering of services
    std::optional<std::string> sffh;          // "FA02", tax refunds received
    std::optional<std::string> qtjyhdxj;      // "FA03", other cash received relating to operating activities
    std::optional<std::string> jyhdxjlrxj;    // "FA04", subtotal of operating cash inflows
    std::optional<std::string> gmsplwzfxj;    // "FA05", cash paid for goods and services
    std::optional<std::string> zfzgjwzgzfxj;  // "FA06", cash paid to and on behalf of employees
    std::optional<std::string> zfgxsf;        // "FA07", taxes paid
    std::optional<std::string> zfqtjyhdygxj;  // "FA08", other cash paid relating to operating activities
    std::optional<std::string> jyhdxjlcxj;    // "FA09", subtotal of operating cash outflows
    std::optional<std::string> jyhdcsdxjllje; // "FA10", net cash flow from operating activities
    std::optional<std::string> shtzsddxj;     // "FB01", cash received from disposal of investments
    std::optional<std::string> qdtzsyxj;      // "FB02", cash received from returns on investments
    std::optional<std::string>
        czgdzcwxzccqzcshdxjje; // "FB03", net cash from disposal of fixed, intangible and other long-term assets
    std::optional<std::string>
        czzgsjqtyydwxjje; // "FB04", net cash from disposal of subsidiaries and other business units
    std::optional<std::string> sdqtytzhdygdxj; // "FB05", other cash received relating to investing activities
    std::optional<std::string> tzhdxjlrxj;     // "FB06", subtotal of investing cash inflows
    std::optional<std::string>
        gjgdzcwxzchcqzczfxj;            // "FB07", cash paid for fixed, intangible and other long-term assets
    std::optional<std::string> tzzfdxj; // "FB08", cash paid for investments
    std::optional<std::string> qdzgsjqtyydwzfdxjje; // "FB09", net cash paid for subsidiaries and other business units
    std::optional<std::string> zydkjzje;            // "FB10", net increase in pledged loans
    std::optional<std::string> zfqtytzhdygxj;       // "FB11", other cash paid relating to investing activities
    std::optional<std::string> tzhdxjlcxj;          // "FB12", subtotal of investing cash outflows
    std::optional<std::string> tzhdcsdxjllje;       // "FB13", net cash flow from investing activities
    std::optional<std::string> xstzsddxj;           // "FC01", cash received from capital contributions
    std::optional<std::string> qdjksddxj;           // "FC02", cash received from borrowings
    std::optional<std::string> sdqtyczhdygdxj;      // "FC03", other cash received relating to financing activities
    std::optional<std::string> czhdxjlrxj;          // "FC04", subtotal of financing cash inflows
    std::optional<std::string> chzwzfdxj;           // "FC05", cash repayments of debts
    std::optional<std::string> fpgllrhcflxzfxj;     // "FC06", cash paid for dividends, profit distributions or interest
    std::optional<std::string> zfqtyczhdygxj;       // "FC07", other cash paid relating to financing activities
    std::optional<std::string> czhdxjlcxj;          // "FC08", subtotal of financing cash outflows
    std::optional<std::string> czhdcsdxjllje;       // "FC09", net cash flow from financing activities
    std::optional<std::string> hlbddxjjxjdjwyx; // "FD01", effect of exchange-rate changes on cash and cash equivalents
    std::optional<std::string> xjjxjdjwjzje;    // "FD02", net increase in cash and cash equivalents
    std::optional<std::string> qmxjjxjdjwye;    // "FD03", cash and cash equivalents at the end of the period
    std::optional<std::string> jlr;             // "FE01", net profit
    std::optional<std::string> jzcjzzb;         // "FE02", add: provisions for asset impairment
    std::optional<std::string> gdzczj;          // "FE03", depreciation of fixed assets
    std::optional<std::string> wxzctx;          // "FE04", amortisation of intangible assets
    std::optional<std::string> cqdtfytx;        // "FE05", amortisation of long-term deferred expenses
    std::optional<std::string> czzcss;    // "FE06", losses on disposal of fixed, intangible and other long-term assets
    std::optional<std::string> gdzcbfss;  // "FE07", losses on scrapping of fixed assets
    std::optional<std::string> gyjzbdss;  // "FE08", losses from changes in fair value
    std::optional<std::string> cwfy;      // "FE09", financial expenses
    std::optional<std::string> tzss;      // "FE010", investment losses
    std::optional<std::string> dysdszcjs; // "FE011", decrease in deferred tax assets
    std::optional<std::string> dysdsfzzj; // "FE12", increase in deferred tax liabilities
    std::optional<std::string> chjs;      // "FE13", decrease in inventories
    std::optional<std::string> jyxysxmjs; // "FE14", decrease in operating receivables
    std::optional<std::string> jyxyfxmzj; // "FE15", increase in operating payables
    std::optional<std::string> qt;        // "FE16", other
    std::optional<std::string> fzjyhdcsxjllje; // "FE17", net cash flow from operating activities (supplementary)
    std::optional<std::string> zwzwzb;         // "FE18", conversion of debt into capital
    std::optional<std::string> ynndqkzhgszq;   // "FE19", convertible bonds due within one year
    std::optional<std::string> rzzrgdzc;       // "FE20", fixed assets acquired under finance leases
    std::optional<std::string> xjdqmye;        // "FE21", cash at the end of the period
    std::optional<std::string> jxjdqcye;       // "FE22", less: cash at the beginning of the period
    std::optional<std::string> jxjdjwdqmye;    // "FE23", add: cash equivalents at the end of the period
    std::optional<std::string> jxjdjwdqcye;    // "FE24", less: cash equivalents at the beginning of the period
    std::optional<std::string> fzxjjxjdjwjzje; // "FE25", net increase in cash and cash equivalents (supplementary)

    static const platform::json::Fields<NUV_StockF10XJLLBRes>& fields();
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10XJLLBRes() = default;
    void init() {}
};
