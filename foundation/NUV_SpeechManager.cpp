/*
 * Speaks one text at a time through a synthesizer that is created lazily and reports back to this
 * object. playSoundWithString stores the caller's blocks, stops current speech and starts the new
 * text; the three delegate methods then run whichever block is stored at that moment.
 */
#include "foundation/NUV_SpeechManager.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"

std::shared_ptr<NUV_SpeechManager> NUV_SpeechManager::sharedInstance() {
    return platform::LaunchScope::shared<NUV_SpeechManager>();
}

std::shared_ptr<platform::SpeechSynthesizer> NUV_SpeechManager::synthsizer() {
    if (!_synthsizer) {
        _synthsizer = std::make_shared<platform::SpeechSynthesizer>();
        // shared_from_this needs the object to be owned by a shared_ptr already, so this getter
        // must not be reached from the constructor.
        _synthsizer->delegate = std::static_pointer_cast<NUV_SpeechManager>(shared_from_this());
    }
    return _synthsizer;
}

void NUV_SpeechManager::setSynthsizer(std::shared_ptr<platform::SpeechSynthesizer> synthesizer) {
    // The delegate is left as the caller set it. After a null pointer, the next synthsizer() call
    // makes a fresh one.
    _synthsizer = std::move(synthesizer);
}

void NUV_SpeechManager::playSoundWithString(const std::string& text, Block start, Block completion, Block cancleBlock) {
    APP_ASSERT_MAIN_THREAD();
    _startBlock = std::move(start);
    _completionBlock = std::move(completion);
    _cancleBlock = std::move(cancleBlock);
    platform::SpeechUtterance utterance{text, kVoiceLanguage, kSpeechRate};
    stopCurrentPlayer();
    synthsizer()->speak(std::move(utterance));
}

void NUV_SpeechManager::stopCurrentPlayer() {
    if (isPlaying()) synthsizer()->stopSpeaking();
}

// Reads the member instead of calling synthsizer(), so asking, or stopping while idle, does not
// create a synthesizer.
bool NUV_SpeechManager::isPlaying() { return _synthsizer && _synthsizer->isSpeaking(); }

void NUV_SpeechManager::speechSynthesizerDidStart(const platform::SpeechUtterance&) {
    if (_startBlock) _startBlock();
}

void NUV_SpeechManager::speechSynthesizerDidFinish(const platform::SpeechUtterance&) {
    if (_completionBlock) _completionBlock();
}

void NUV_SpeechManager::speechSynthesizerDidCancel(const platform::SpeechUtterance&) {
    if (_cancleBlock) _cancleBlock();
}
