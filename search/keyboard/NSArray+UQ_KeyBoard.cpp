/*
 * Supplies two fixed lists of key titles, built anew for the caller on each call.
 */
#include "search/keyboard/NSArray+UQ_KeyBoard.h"

namespace UQ_KeyBoard {

std::vector<std::string> uq_numberKeyBoardWarehouseLeft() { return {"全仓", "1/2仓", "1/3仓", "1/4仓"}; }

std::vector<std::string> uq_numberKeyBoardNumberLeft() { return {"600", "601", "000", "002"}; }

} // namespace UQ_KeyBoard
