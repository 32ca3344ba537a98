#include "account/TavRegisterViewController.h"

APP_REGISTER_CLASS(TavRegisterViewController);
