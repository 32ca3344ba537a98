#include "platform/ui/CollectionReusableView.h"

namespace platform::ui {} // namespace platform::ui
