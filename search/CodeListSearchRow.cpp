#include "search/CodeListSearchRow.h"

#include "search/codeList_add_repeated+History.h"

#include "quote.pb.h"

CodeListSearchRow::CodeListSearchRow(std::shared_ptr<protobuf::codeList_add_repeated> row) : row_(std::move(row)) {}

std::string CodeListSearchRow::name() const { return row_->name(); }
void CodeListSearchRow::setName(const std::string& name) { row_->set_name(name); }
std::string CodeListSearchRow::code() const { return row_->code(); }
void CodeListSearchRow::setCode(const std::string& code) { row_->set_code(code); }
std::string CodeListSearchRow::pszMark() const { return row_->pszmark(); }
void CodeListSearchRow::setPszMark(const std::string& mark) { row_->set_pszmark(mark); }
bool CodeListSearchRow::bZiXuan() const { return History::bZiXuan(*row_); }
