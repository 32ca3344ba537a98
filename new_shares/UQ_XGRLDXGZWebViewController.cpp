/*
 * Registers the rules page class; its behaviour comes from NewShareRulePage.
 */
#include "new_shares/UQ_XGRLDXGZWebViewController.h"

APP_REGISTER_CLASS(UQ_XGRLDXGZWebViewController);
