#pragma once

#include <string>

namespace station {

// How a served H5 trade package is broken, for the app's checks: one byte short of the size its record announces,
// without the marker page "trade/views/ptjy/home/ptjy_header.html", with an entry "../x" that would land outside
// the unpacking folder, with a symbolic-link entry, or bytes that are no zip at all.
enum class PackageFault { None, OneByteShort, NoMarkerPage, EntryOutsideFolder, LinkEntry, NotAZip };

// The bytes of the package record announces: a zip (built with minizip, the same bytes for the same arguments)
// holding "trade/config.txt" with the version and the trade pages. For OneByteShort these are the whole package;
// the station sends one byte less.
const std::string& h5PackageBytes(const std::string& version, PackageFault fault);

} // namespace station
