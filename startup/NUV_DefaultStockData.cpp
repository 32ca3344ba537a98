/*
 * Turns one default watch-list stock into a dictionary keyed by its property names, for the
 * reply's own key-value form.
 */
#include "startup/NUV_DefaultStockData.h"

#include "startup/KeyValueForm.h"

platform::Value NUV_DefaultStockData::keyValues() const {
    auto values = platform::Value::dictionary();
    KeyValueForm::put(values, "appsId", appsId);
    KeyValueForm::put(values, "stock_code", stock_code);
    KeyValueForm::put(values, "group", group);
    KeyValueForm::put(values, "market_code", market_code);
    return values;
}
