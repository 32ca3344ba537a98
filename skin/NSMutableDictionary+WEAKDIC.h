#pragma once

#include "platform/core/Object.h"

#include <map>
#include <memory>
#include <string>

// A dictionary whose values are held weakly: an entry never keeps its object alive, and an entry whose
// object is gone disappears the next time it is read.
namespace WEAKDIC {

using Dictionary = std::map<std::string, std::weak_ptr<platform::Object>>;

void weak_setObject(Dictionary& dictionary, const std::shared_ptr<platform::Object>& object, const std::string& key);
// The object while it lives; a dead entry is removed. Null also when there is no entry.
std::shared_ptr<platform::Object> weak_getObjectForKey(Dictionary& dictionary, const std::string& key);

} // namespace WEAKDIC
