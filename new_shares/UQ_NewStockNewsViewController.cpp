#include "new_shares/UQ_NewStockNewsViewController.h"

APP_REGISTER_CLASS(UQ_NewStockNewsViewController);

void UQ_NewStockNewsViewController::setTitleName(const std::string& title) {
    titleName_ = title;
    setTitle(title);
}
