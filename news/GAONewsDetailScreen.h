#pragma once

#include <memory>

class TavGAONewsDetailRequestParam;

// What the outside feed's lists set on the detail page they make by class name ("TavGAONewsDetailViewController")
// before they push it; the detail page implements it.
class GAONewsDetailScreen {
public:
    static constexpr const char* kClassName = "TavGAONewsDetailViewController";

    virtual ~GAONewsDetailScreen() = default;
    virtual void setReqParam(const std::shared_ptr<TavGAONewsDetailRequestParam>& param) = 0;
};
