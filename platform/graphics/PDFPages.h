#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Image;

// The pages of a PDF file drawn as pictures: each page scaled to the width in points, at the pixel scale, on
// white. Nothing for a file that is no readable PDF.
std::vector<std::shared_ptr<Image>> renderPDFPages(const std::string& path, double width, double scale);

// Whether the file's bytes begin as a PDF's do ("%PDF-").
bool isPDFFile(const std::string& path);

} // namespace platform
