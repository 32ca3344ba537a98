#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

class NUV_XGSXListData;

// One section of the subscription list: its records in display order, whether it shows them, and its title.
class UQ_SectionModel : public platform::Object {
    APP_OBJECT(UQ_SectionModel, platform::Object)

public:
    std::shared_ptr<std::vector<std::shared_ptr<NUV_XGSXListData>>> sourceArray;
    bool isExpend = true;
    std::string sectionName;

protected:
    UQ_SectionModel() = default;
    void init(const std::shared_ptr<std::vector<std::shared_ptr<NUV_XGSXListData>>>& data, const std::string& name,
              bool expend) {
        initWithData(data, name, expend);
    }
    void initWithData(const std::shared_ptr<std::vector<std::shared_ptr<NUV_XGSXListData>>>& data,
                      const std::string& name, bool expend) {
        sourceArray = data;
        sectionName = name;
        isExpend = expend;
    }
};
