#include "quotes/pages/NUV_MarketViewObject.h"
