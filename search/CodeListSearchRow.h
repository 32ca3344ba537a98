#pragma once

#include "search/UQ_SearchBaseTabelCellAssignable.h"

#include <memory>
#include <string>

namespace protobuf {
class codeList_add_repeated;
}

// A code-list row as a row of the search base screen: the generated message cannot adopt the protocol itself.
// Reads and writes go to the wrapped row; the watch-list flag is asked of the store at each read.
class CodeListSearchRow : public UQ_SearchBaseTabelCellAssignable {
public:
    explicit CodeListSearchRow(std::shared_ptr<protobuf::codeList_add_repeated> row);

    std::string name() const override;
    void setName(const std::string& name) override;
    std::string code() const override;
    void setCode(const std::string& code) override;
    std::string pszMark() const override;
    void setPszMark(const std::string& mark) override;
    bool bZiXuan() const override;

    const std::shared_ptr<protobuf::codeList_add_repeated>& row() const { return row_; }

private:
    std::shared_ptr<protobuf::codeList_add_repeated> row_;
};
