#include "home/NUV_HomeShortMenuManager.h"

void NUV_HomeShortMenuManager::setDefaultConfigData() {}
