#include "web/NUV_TimerManager.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "web/NUV_Timer.h"
#include "web/NUV_TimerManagerDelegate.h"

std::shared_ptr<NUV_TimerManager> NUV_TimerManager::getInstance() {
    return platform::LaunchScope::shared<NUV_TimerManager>();
}

void NUV_TimerManager::start(int64_t seconds, const std::string& timerName) {
    APP_ASSERT_MAIN_THREAD();
    if (timerName.empty()) return;
    auto& timer = timerDic_[timerName];
    if (!timer) timer = NUV_Timer::create();
    std::weak_ptr<NUV_TimerManager> weak = sharedAs<NUV_TimerManager>();
    timer->start(seconds, [weak, timerName] {
        if (auto self = weak.lock()) self->timeout(timerName);
    });
}

std::shared_ptr<NUV_Timer> NUV_TimerManager::validTimer(const std::string& timerName) const {
    auto found = timerDic_.find(timerName);
    if (found == timerDic_.end() || !found->second->isValid()) return nullptr;
    return found->second;
}

void NUV_TimerManager::resetTimeWithName(const std::string& timerName) {
    if (auto timer = validTimer(timerName)) start(int64_t(timer->timerInterval), timerName);
}

void NUV_TimerManager::upDateTimeWithName(const std::string& timerName, double timerInterval) {
    if (validTimer(timerName)) start(int64_t(timerInterval), timerName);
}

void NUV_TimerManager::stopWithName(const std::string& timerName) {
    auto found = timerDic_.find(timerName);
    if (found != timerDic_.end()) found->second->invalidate();
}

void NUV_TimerManager::timeout(const std::string& timerName) {
    if (auto target = delegate.lock()) target->NUV_TimerManagerTimeout(timerName);
}
