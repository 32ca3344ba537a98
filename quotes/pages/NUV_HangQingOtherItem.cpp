#include "quotes/pages/NUV_HangQingOtherItem.h"
