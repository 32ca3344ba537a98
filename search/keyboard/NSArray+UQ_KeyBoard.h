#pragma once

#include <string>
#include <vector>

// The two quick-key columns of the input keyboard's digit page.
namespace UQ_KeyBoard {

// The position keys "全仓", "1/2仓", "1/3仓", "1/4仓".
std::vector<std::string> uq_numberKeyBoardWarehouseLeft();
// The code-prefix keys "600", "601", "000", "002".
std::vector<std::string> uq_numberKeyBoardNumberLeft();

} // namespace UQ_KeyBoard
