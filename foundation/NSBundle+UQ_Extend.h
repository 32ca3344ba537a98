#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bundle;
}

namespace UQ_Extend {

// The order in which resource scales are tried, fixed at first use in a launch from the screen's scale:
// [1, 2, 3] up to 1, [2, 3, 1] up to 2, else [3, 2, 1].
std::vector<double> preferredScales();
// The first resource of the name with a scale suffix, in the order above, that the bundle has (the suffix goes
// after the name when a type is given, else before the name's own extension). A name ending with "/" is looked
// up as it stands; nothing for an empty name or when none exists.
std::optional<std::string> uq_pathForScaledResource(const platform::Bundle& self, const std::string& name,
                                                    const std::string& type);

} // namespace UQ_Extend
