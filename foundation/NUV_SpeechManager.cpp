#include "foundation/NUV_SpeechManager.h"

std::shared_ptr<NUV_SpeechManager> NUV_SpeechManager::sharedInstance() {
    static const std::shared_ptr<NUV_SpeechManager> instance = std::make_shared<NUV_SpeechManager>(Token{});
    return instance;
}

std::shared_ptr<platform::SpeechSynthesizer> NUV_SpeechManager::synthsizer() {
    if (!_synthsizer) {
        _synthsizer = std::make_shared<platform::SpeechSynthesizer>();
        _synthsizer->delegate = std::static_pointer_cast<NUV_SpeechManager>(shared_from_this());
    }
    return _synthsizer;
}

void NUV_SpeechManager::setSynthsizer(std::shared_ptr<platform::SpeechSynthesizer> synthesizer) {
    _synthsizer = std::move(synthesizer);
}

void NUV_SpeechManager::playSoundWithString(const std::string& text, Block start, Block completion,
                                            Block cancleBlock) {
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
