#pragma once

#include <string>

// The device-model part of the string category VO_FormatterTimeString.
namespace VO_FormatterTimeString {

// The device's marketing name from its machine identifier ("iPhone7,2" gives "iPhone 6"; "i386" and "x86_64"
// give "iPhone Simulator"); an identifier not in the table comes back unchanged.
std::string platform();

} // namespace VO_FormatterTimeString
