#pragma once

#include "platform/core/Object.h"
#include "platform/services/SpeechSynthesizer.h"

#include <functional>
#include <memory>
#include <string>

// Reads a text aloud, one text at a time: a new text stops the one being spoken. Start, finish and cancel are
// reported through the blocks given with the latest text, so the cancel of a text cut short by a newer one goes
// to the newer text's cancel block. One per launch; main thread only.
class NUV_SpeechManager : public platform::Object, public platform::SpeechSynthesizerDelegate {
    APP_OBJECT(NUV_SpeechManager, platform::Object)

public:
    using Block = std::function<void()>;

    static std::shared_ptr<NUV_SpeechManager> sharedInstance();

    // Empty blocks are allowed: the event then runs nothing.
    void playSoundWithString(const std::string& text, Block start, Block completion, Block cancleBlock);
    void stopCurrentPlayer();
    bool isPlaying();

    // Made on first use with this object as its delegate.
    std::shared_ptr<platform::SpeechSynthesizer> synthsizer();
    void setSynthsizer(std::shared_ptr<platform::SpeechSynthesizer> synthesizer);

    static constexpr const char* kVoiceLanguage = "zh-TW";
    static constexpr float kSpeechRate = 0.52f; // the rate for system versions from 9.0 on

    void speechSynthesizerDidStart(const platform::SpeechUtterance&) override;
    void speechSynthesizerDidFinish(const platform::SpeechUtterance&) override;
    void speechSynthesizerDidCancel(const platform::SpeechUtterance&) override;

protected:
    NUV_SpeechManager() = default;

private:
    Block _completionBlock;
    Block _cancleBlock;
    Block _startBlock;
    std::shared_ptr<platform::SpeechSynthesizer> _synthsizer;
};
