#include "platform/network/DownloadFile.h"

#include <filesystem>

namespace platform {

DownloadFile::DownloadFile(std::string destination)
    : destination_(std::move(destination)), partial_(destination_ + ".download") {}

DownloadFile::~DownloadFile() {
    if (file_) std::fclose(file_);
    std::error_code ec;
    std::filesystem::remove(partial_, ec);
}

void DownloadFile::restart() {
    if (file_) std::fclose(file_);
    file_ = std::fopen(partial_.c_str(), "wb");
    failed_ = file_ == nullptr;
    size_ = 0;
}

bool DownloadFile::write(const Data& data) {
    if (!file_ || failed_) return false;
    const size_t written = std::fwrite(data.data(), 1, data.size(), file_);
    size_ += int64_t(written);
    failed_ = written != data.size();
    return !failed_;
}

bool DownloadFile::close() {
    bool ok = file_ && !failed_ && std::fflush(file_) == 0;
    if (file_) ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

bool DownloadFile::moveIntoPlace() {
    std::error_code ec;
    std::filesystem::rename(partial_, destination_, ec);
    return !ec;
}

} // namespace platform
