/*
 * Declares a list view fed by three replies that may each be null. The overrides derive sections
 * and height from the stored replies and the view's current width.
 */
#pragma once

#include "f10/lists/NUV_BaseF10ListView.h"

#include <memory>

// Forward declarations are enough because this header only holds shared_ptr to these types; the
// .cpp needs them in full.
class NUV_StockF10FHSPRes;
class NUV_StockF10GSGKRes;
class NUV_StockF10ZYGCRes;

// The company overview: the profile, the main-business composition and the dividends.
class NUV_GaiKuangList : public NUV_BaseF10ListView {
    APP_OBJECT(NUV_GaiKuangList, NUV_BaseF10ListView)
public:
    const std::shared_ptr<NUV_StockF10GSGKRes>& gsgkData() const { return gsgkData_; }
    void setGsgkData(const std::shared_ptr<NUV_StockF10GSGKRes>& data);
    const std::shared_ptr<NUV_StockF10ZYGCRes>& zygcData() const { return zygcData_; }
    void setZygcData(const std::shared_ptr<NUV_StockF10ZYGCRes>& data);
    const std::shared_ptr<NUV_StockF10FHSPRes>& fhspData() const { return fhspData_; }
    void setFhspData(const std::shared_ptr<NUV_StockF10FHSPRes>& data);
    // The main-business row's height as last worked out.
    double fZYYWRowHeight() const { return fZYYWRowHeight_; }

protected:
    NUV_GaiKuangList() = default;
    std::vector<F10ListSection> sections() const override;
    double contentHeight() override;

private:
    std::shared_ptr<NUV_StockF10GSGKRes> gsgkData_;
    std::shared_ptr<NUV_StockF10ZYGCRes> zygcData_;
    std::shared_ptr<NUV_StockF10FHSPRes> fhspData_;
    // Refreshed only by contentHeight(), so it stays 0 until the first call and may lag behind a
    // newer profile or width.
    double fZYYWRowHeight_ = 0;
};
