#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>

class NUV_AdvtInfoData;

// Keeps the launch advert of the last init-login answer: picks the advert whose picture suits the device, stores its
// days, picture address and link, and fetches its picture into Documents "AdPicDir/initAD" on a queue of its own.
// Class operations only; main thread, except the fetch.
class UQ_DownLoadADImage : public platform::Object {
    APP_OBJECT(UQ_DownLoadADImage, platform::Object)

public:
    static constexpr const char* kInitADKey = "initAD";
    static constexpr const char* kInitADUrlKey = "initADUrl";
    static constexpr const char* kAdLinkKey = "adLink";

    // Refreshes the kept advert from the settings' adverts of the launch position.
    static void uq_downLoadADImage();
    // The first advert whose picture address holds the device's picture size; nothing when none does.
    static std::shared_ptr<NUV_AdvtInfoData> getAdvtInfoData(const platform::ValueArray& adverts);
    // Keeps an advert that has not ended and whose picture is not the kept one, and queues its picture's fetch.
    static void saveAdvtInfoData(const NUV_AdvtInfoData& advert);
    // The fetch queue's work: makes sure the folder exists, fetches the picture (blocking) and writes it as PNG to
    // the advert's file there; data that is no picture writes nothing. The folder is taken on the main thread,
    // so this touches only the network and the file system.
    static void dowLoadImage(const std::string& url, const std::string& folder);
    // The hardware model identifier.
    static std::string getDeviceInfo();
    // Waits until the fetches queued so far have run.
    static void waitForDownloads();

protected:
    UQ_DownLoadADImage() = default;
};
