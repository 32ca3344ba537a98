#pragma once

// The broker the station stands for: every page and answer of the station names it from here (the app's
// resources carry the same name, hotline and service account).

namespace station::broker {

inline constexpr const char* kName = "澄岳证券股份有限公司";
inline constexpr const char* kShortName = "澄岳证券";
inline constexpr const char* kHotline = "95500";
inline constexpr const char* kServiceAccount = "chengyuezq";
inline constexpr const char* kWebAddress = "https://www.chengyue-securities.example";

} // namespace station::broker
