#pragma once

#include "platform/core/Text.h"

#include <string_view>

// Version texts ("2.10.0", "3.2.0.b12.1", "1.0a") compared the way people read them: segment by segment at the
// points, a segment of digits only by its value (so 1.10 is newer than 1.9), any other segment as text. When one
// text runs out of segments first, it is the older one ("1.0" before "1.0.0"). The stored texts are never
// changed; every version test of the launch, the configuration files, the trade pages and the upgrade checks
// goes through here.
enum class VersionCase { Sensitive, Insensitive };

platform::text::Ordering compareVersions(std::string_view a, std::string_view b,
                                         VersionCase letterCase = VersionCase::Insensitive);

// a sorts before b.
inline bool versionIsOlder(std::string_view a, std::string_view b, VersionCase letterCase = VersionCase::Insensitive) {
    return compareVersions(a, b, letterCase) == platform::text::Ordering::Ascending;
}
