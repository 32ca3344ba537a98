#pragma once

#include <optional>
#include <string>

// Where the home page's pictures and icons live: the file server of main function 5.
namespace HomePictureAddress {

// The server's base address joined with the relative path (exactly one "/" between them), escaped as a URL: what a
// URL cannot hold (spaces, non-ASCII) is escaped, its delimiters stay. Nothing while no server is known. A whole
// "http://" or "https://" address is taken as it is, escaped the same way.
std::optional<std::string> assembleImageURLFrom(const std::string& path);

} // namespace HomePictureAddress
