#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/JsonMapper.h"

#include <cstdint>
#include <optional>
#include <string>

// A stock's balance sheet (6, 6012): one text field per item code of the object "news".
class NUV_StockF10ZCFZBRes : public NUV_BaseRes {
    APP_OBJECT(NUV_StockF10ZCFZBRes, NUV_BaseRes)
public:
    std::optional<std::string> hbjj;        // "FA01", cash and bank balances
    std::optional<std::string> jyxjrzc;     // "FA02", financial assets held for trading
    std::optional<std::string> yspj;        // "FA03", notes receivable
    std::optional<std::string> ysgl;        // "FA04", dividends receivable
    std::optional<std::string> yslx;        // "FA05", interest receivable
    std::optional<std::string> yszk;        // "FA06", accounts receivable
    std::optional<std::string> qtysk;       // "FA07", other receivables
    std::optional<std::string> yfkx;        // "FA08", prepayments
    std::optional<std::string> ch;          // "FA09", inventories
    std::optional<std::string> ynndqdfldzc; // "FA10", non-current assets due within one year
    std::optional<std::string> qtldzc;      // "FA11", other current assets
    std::optional<std::string> ldzchj;      // "FA12", total current assets
    std::optional<std::string> kgcsjrzc;    // "FB01", available-for-sale financial assets
    std::optional<std::string> cyzdqtz;     // "FB02", held-to-maturity investments
    std::optional<std::string> tzxfdc;      // "FB03", investment property
    std::optional<std::string> cqgqtz;      // "FB04", long-term equity investments
    std::optional<std::string> cqysk;       // "FB05", long-term receivables
    std::optional<std::string> gdzc;        // "FB06", fixed assets
    std::optional<std::string> gcwz;        // "FB07", construction materials
    std::optional<std::string> zjgc;        // "FB08", construction in progress
    std::optional<std::string> gdzcql;      // "FB09", fixed assets pending disposal
    std::optional<std::string> scxswzc;     // "FB10", productive biological assets
    std::optional<std::string> yqzc;        // "FB11", oil and gas assets
    std::optional<std::string> wxzc;        // "FB12", intangible assets
    std::optional<std::string> kfzc;        // "FB13", development expenditure
    std::optional<std::string> sy;          // "FB14", goodwill
    std::optional<std::string> cqdtfy;      // "FB15", long-term deferred expenses
    std::optional<std::string> dysdszc;     // "FB16", deferred tax assets
    std::optional<std::string> qtfldzc;     // "FB17", other non-current assets
    std::optional<std::string> fldzchj;     // "FB18", total non-current assets
    std::optional<std::string> zczj;        // "FC01", total assets
    std::optional<std::string> dqjk;        // "FD01", short-term borrowings
    std::optional<std::string> jyxjrfz;     // "FD02", financial liabilities held for trading
    std::optional<std::string> yfpj;        // "FD03", notes payable
    std::optional<std::string> yfzk;        // "FD04", accounts payable
    std::optional<std::string> yfdqzq;      // "FD05", short-term bonds payable
    std::optional<std::string> yskx;        // "FD06", advances from customers
    std::optional<std::string> yfzgxc;      // "FD07", employee benefits payable
    std::optional<std::string> yfgl;        // "FD08", dividends payable
    std::optional<std::string> yjsf;        // "FD09", taxes payable
    std::optional<std::string> yflx;        // "FD10", interest payable
    std::optional<std::string> qtyfk;       // "FD11", other payables
    std::optional<std::string> ynndqdfldfz; // "FD12", non-current liabilities due within one year
    std::optional<std::string> qtldfz;      // "FD13", other current liabilities
    std::optional<std::string> ldfzhj;      // "FD14", total current liabilities
    std::optional<std::string> cqjk;        // "FE01", long-term borrowings
    std::optional<std::string> yfzq;        // "FE02", bonds payable
    std::optional<std::string> cqyfk;       // "FE03", long-term payables
    std::optional<std::string> zxyfk;       // "FE04", special payables
    std::optional<std::string> dysdsfz;     // "FE05", deferred tax liabilities
    std::optional<std::string> qtfldfz;     // "FE06", other non-current liabilities
    std::optional<std::string> fldfzhj;     // "FE07", total non-current liabilities
    std::optional<std::string> fzhj;        // "FF01", total liabilities
    std::optional<std::string> sszb;        // "FG01", paid-in capital (share capital)
    std::optional<std::string> zbgj;        // "FG02", capital reserve
    std::optional<std::string> kcg;         // "FG03", treasury shares
    std::optional<std::string> yygj;        // "FG04", surplus reserve
    std::optional<std::string> wfplr;       // "FG05", undistributed profit
    std::optional<std::string> gsmgsgdqyhj; // "FG06", total equity attributable to shareholders of the parent
    std::optional<std::string> ssgdqy;      // "FG07", minority interests
    std::optional<std::string> syzqy;       // "FG08", total owners' equity
    std::optional<std::string> fzhsyzqyzj;  // "FG09", total liabilities and owners' equity

    static const platform::json::Fields<NUV_StockF10ZCFZBRes>& fields();
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_StockF10ZCFZBRes() = default;
    void init() {}
};
