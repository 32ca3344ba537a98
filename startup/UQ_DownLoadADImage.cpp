/*
 * Chooses the launch advert to keep and gets its picture onto disk. uq_downLoadADImage narrows the
 * settings' adverts to the launch position, getAdvtInfoData picks one by picture size, and
 * saveAdvtInfoData records it in the user defaults and queues dowLoadImage. The stored picture
 * address doubles as the marker by which a later call recognises the same advert.
 * UQ_InitStartAdImageView reads both results, the days text and the picture file.
 */
#include "startup/UQ_DownLoadADImage.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Device.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLRequest.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/UQ_InitStartAdImageView.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

namespace {

constexpr double kPictureTimeout = 30;

// The queue the picture fetches run on, one per launch: a new launch waits for the fetches of the last.
struct AdDownloadQueue {
    platform::DispatchQueue queue{"UQ_DownLoadADImage"};
};

// The folder and file names come from the view that shows the picture, so writer and reader cannot
// drift apart.
std::string pictureFolder() {
    return NUV_PublicMethod::getDocumentPathWithFileName(UQ_InitStartAdImageView::kADPicDir);
}

} // namespace

void UQ_DownLoadADImage::uq_downLoadADImage() {
    const auto& adverts = NUV_SettingManager::shareInstance()->advtNewImageInfoArray;
    if (adverts.empty()) return;
    platform::ValueArray launchAdverts;
    for (const auto& value : adverts) {
        auto advert = std::dynamic_pointer_cast<NUV_AdvtInfoData>(value.object());
        if (advert && advert->advtPosition == "init_adv") launchAdverts.push_back(value);
    }
    // Returning here leaves the previously kept advert and its picture untouched; nothing is
    // cleared.
    if (!NUV_SupportFunManager::shareInstance()->binitAD || launchAdverts.empty()) return;
    if (auto picked = getAdvtInfoData(launchAdverts)) saveAdvtInfoData(*picked);
}

std::shared_ptr<NUV_AdvtInfoData> UQ_DownLoadADImage::getAdvtInfoData(const platform::ValueArray& adverts) {
    // The small picture for the oldest phones (models 3 and 4), the tall one for every other identifier, also one
    // too short to name a model.
    const std::string model = getDeviceInfo();
    // The seventh character is the first digit after "iPhone": "iPhone4,1" gives '4' and the small
    // size, "iPhone12,1" gives '1' and the tall one. The length test must come first, as it guards
    // the index.
    const bool small = model.size() >= 7 && (model[6] == '3' || model[6] == '4');
    const std::string size = small ? "480x960" : "1242x2208";
    for (const auto& value : adverts) {
        auto advert = std::dynamic_pointer_cast<NUV_AdvtInfoData>(value.object());
        // The size is matched as plain text anywhere in the address, so list order decides between
        // several matches.
        if (advert && advert->picUrl && advert->picUrl->find(size) != std::string::npos) return advert;
    }
    return nullptr;
}

void UQ_DownLoadADImage::saveAdvtInfoData(const NUV_AdvtInfoData& advert) {
    // Ends today or later: the validity test from the first day there is up to the end day.
    const bool running = NUV_InitLoginRes::isAdValidWithStartTime(std::string("0001-01-01"), advert.endtime);
    auto& defaults = platform::UserDefaults::standard();
    const std::string picUrl = advert.picUrl.value_or("");
    // With no address stored yet the comparison is false, so a first advert passes. A matching
    // address ends the call before the days and link are rewritten.
    if (!running || defaults.string(kInitADUrlKey) == picUrl) return;

    platform::LaunchScope::shared<AdDownloadQueue>()->queue.async(
        [picUrl, folder = pictureFolder()] { dowLoadImage(picUrl, folder); });
    // The view cuts this text by position, ten characters, a separator, then the rest, so the
    // order and the one-character "_" must stay in step with setInitADValid.
    defaults.set(kInitADKey, advert.starttime.value_or("") + "_" + advert.endtime.value_or(""));
    defaults.set(kInitADUrlKey, picUrl);
    defaults.set(kAdLinkKey, advert.advtLinked.value_or(""));
}

void UQ_DownLoadADImage::dowLoadImage(const std::string& url, const std::string& folder) {
    // The folder is settled before the request, so a folder that cannot be made costs no network
    // load.
    if (!platform::files::isDirectory(folder) && !platform::files::createDirectories(folder).ok()) return;
    if (url.empty()) return;
    platform::URLRequest request(url, kPictureTimeout);
    request.maximumBodyLength = platform::LoadLimits::kImage;
    auto result = platform::URLConnection::sendSynchronousRequest(request);
    if (result.error || result.data.empty()) return;
    auto image = platform::Image::fromData(result.data);
    // Decoding and encoding again proves the data is a picture before the old file is replaced.
    // The atomic write matters because the view decodes this file on a different queue and must
    // not meet a half-written one.
    auto png = image ? image->pngData() : std::nullopt;
    if (png) platform::files::writeAtomically(folder + "/" + UQ_InitStartAdImageView::kADPicName, *png);
}

std::string UQ_DownLoadADImage::getDeviceInfo() { return platform::Device::machine(); }

void UQ_DownLoadADImage::waitForDownloads() { platform::LaunchScope::shared<AdDownloadQueue>()->queue.waitUntilIdle(); }
