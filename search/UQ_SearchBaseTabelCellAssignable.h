#pragma once

#include <string>

// What a row of the search base screen's list offers its cell: name, code, type mark and the watch-list flag.
class UQ_SearchBaseTabelCellAssignable {
public:
    virtual ~UQ_SearchBaseTabelCellAssignable() = default;
    virtual std::string name() const = 0;
    virtual void setName(const std::string& name) = 0;
    virtual std::string code() const = 0;
    virtual void setCode(const std::string& code) = 0;
    virtual std::string pszMark() const = 0;
    virtual void setPszMark(const std::string& mark) = 0;
    // The stock is on the watch-list.
    virtual bool bZiXuan() const = 0;
};
