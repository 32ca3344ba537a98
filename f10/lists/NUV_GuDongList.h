/*
 * Declares a list view that shares ownership of three replies and builds its content from them on
 * request. Setting a reply, even to null, reloads the sections; the getters return references to
 * the stored pointers, so they follow later sets.
 */
#pragma once

#include "f10/lists/NUV_BaseF10ListView.h"

#include <memory>

class NUV_StockF10GBQKRes;
class NUV_StockF10GDYJRes;
class NUV_StockF10JJCGRes;

// The share capital, the top ten tradable shareholders and the funds holding the stock.
class NUV_GuDongList : public NUV_BaseF10ListView {
    APP_OBJECT(NUV_GuDongList, NUV_BaseF10ListView)
public:
    const std::shared_ptr<NUV_StockF10GBQKRes>& gbqkData() const { return gbqkData_; }
    void setGbqkData(const std::shared_ptr<NUV_StockF10GBQKRes>& data);
    const std::shared_ptr<NUV_StockF10GDYJRes>& gdyjData() const { return gdyjData_; }
    void setGdyjData(const std::shared_ptr<NUV_StockF10GDYJRes>& data);
    const std::shared_ptr<NUV_StockF10JJCGRes>& jjcgData() const { return jjcgData_; }
    void setJjcgData(const std::shared_ptr<NUV_StockF10JJCGRes>& data);

protected:
    NUV_GuDongList() = default;
    std::vector<F10ListSection> sections() const override;
    // Works from row counts alone, unlike sections(), which also passes on the view's width.
    double contentHeight() override;

private:
    std::shared_ptr<NUV_StockF10GBQKRes> gbqkData_;
    std::shared_ptr<NUV_StockF10GDYJRes> gdyjData_;
    std::shared_ptr<NUV_StockF10JJCGRes> jjcgData_;
};
