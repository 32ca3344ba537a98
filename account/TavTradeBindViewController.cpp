/*
 * Registers the binding screen's class and adds no behaviour to it.
 */
#include "account/TavTradeBindViewController.h"

APP_REGISTER_CLASS(TavTradeBindViewController);
