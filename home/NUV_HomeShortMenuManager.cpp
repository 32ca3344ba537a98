#include "home/NUV_HomeShortMenuManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "startup/settings/NUV_ConfigManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The two live lists of a launch, read from their files when first asked for.
struct ShortMenuLists {
    ShortMenuLists() { read(); }
    void read() {
        add = readList(NUV_HomeShortMenuManager::kAddFileName);
        noAdd = readList(NUV_HomeShortMenuManager::kNoAddFileName);
    }
    static platform::ValueArray readList(const char* fileName) {
        auto list = platform::plist::readFile(NUV_PublicMethod::getDocumentPathWithFileName(fileName));
        if (!list || !list->arrayPtr()) return {};
        return *list->arrayPtr();
    }
    platform::ValueArray add;
    platform::ValueArray noAdd;
};

ShortMenuLists& lists() { return *platform::LaunchScope::shared<ShortMenuLists>(); }

void writeList(const platform::ValueArray& list, const char* fileName) {
    // A property list holds no null (a JSON null in a configuration entry), no object and no text with a NUL or
    // bytes that are not UTF-8 (a server's text): such values are left out, so the write does not fail and the
    // user's arrangement reaches the file.
    auto part = platform::plist::storablePart(platform::Value(list));
    auto xml = platform::plist::writeXML(part.value_or(platform::Value::array()));
    if (xml) {
        auto written = platform::files::writeAtomically(NUV_PublicMethod::getDocumentPathWithFileName(fileName), *xml);
        if (written.ok()) return;
    }
    std::fprintf(stderr, "shortcut menus: %s could not be written; it keeps its previous content\n", fileName);
}

void save() { NUV_HomeShortMenuManager::writeOrReadHomeShortMenu(false); }

bool holds(const platform::ValueArray& list, const platform::Value& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

void removeAll(platform::ValueArray& list, const platform::Value& entry) { std::erase(list, entry); }

// Appends the entry to `to` and takes it out of `from`, unless `to` already holds it (or it is no entry).
void moveUnlessHeld(platform::ValueArray& to, platform::ValueArray& from, const platform::Value& entry) {
    if (entry.isNull() || holds(to, entry)) return;
    platform::Value kept = entry; // the caller's entry may be an element of `from`
    to.push_back(kept);
    removeAll(from, kept);
    save();
}

// Takes the entry out of `from` and appends it to `to`, when `from` holds it.
void moveIfHeld(platform::ValueArray& from, platform::ValueArray& to, const platform::Value& entry) {
    if (entry.isNull() || !holds(from, entry)) return;
    platform::Value kept = entry; // the caller's entry may be an element of `from`
    removeAll(from, kept);
    to.push_back(std::move(kept));
    save();
}

void exchange(platform::ValueArray& list, int64_t from, int64_t to) {
    const auto count = int64_t(list.size());
    if (from < 0 || to < 0 || from >= count || to >= count) return;
    std::swap(list[size_t(from)], list[size_t(to)]);
    save();
}

platform::ValueArray panel(const char* panelId) {
    auto entries = NUV_ConfigManager::getInstance()->functionsArrWithPanelID(panelId, NUV_ConfigManager::kOnlineType);
    if (!entries || !entries->arrayPtr()) return {};
    return *entries->arrayPtr();
}

} // namespace

void NUV_HomeShortMenuManager::writeOrReadHomeShortMenu(bool read) {
    APP_ASSERT_MAIN_THREAD();
    auto& l = lists();
    if (read) {
        l.read();
        return;
    }
    writeList(l.add, kAddFileName);
    writeList(l.noAdd, kNoAddFileName);
}

void NUV_HomeShortMenuManager::setDefaultConfigData() {
    APP_ASSERT_MAIN_THREAD();
    auto& l = lists();
    l.add.clear();
    resetHomeAddShortMenuArray(panel(kAddPanel));
    l.noAdd.clear();
    resetHomeNoAddShortMenuArray(panel(kNoAddPanel));
}

platform::ValueArray& NUV_HomeShortMenuManager::getHomeAddShortMenuArray() { return lists().add; }
platform::ValueArray& NUV_HomeShortMenuManager::getHomeNoAddShortMenuArray() { return lists().noAdd; }

void NUV_HomeShortMenuManager::resetHomeAddShortMenuArray(const std::optional<platform::ValueArray>& entries) {
    lists().add = entries ? *entries : platform::ValueArray{};
    save();
}

void NUV_HomeShortMenuManager::resetHomeNoAddShortMenuArray(const std::optional<platform::ValueArray>& entries) {
    lists().noAdd = entries ? *entries : platform::ValueArray{};
    save();
}

void NUV_HomeShortMenuManager::addHomeAddShortMenuArray(const platform::Value& entry) {
    moveUnlessHeld(lists().add, lists().noAdd, entry);
}

void NUV_HomeShortMenuManager::deleteHomeAddShortMenuArray(const platform::Value& entry) {
    moveIfHeld(lists().add, lists().noAdd, entry);
}

void NUV_HomeShortMenuManager::addHomeNoAddShortMenuArray(const platform::Value& entry) {
    moveUnlessHeld(lists().noAdd, lists().add, entry);
}

void NUV_HomeShortMenuManager::deleteNoHomeAddShortMenuArray(const platform::Value& entry) {
    moveIfHeld(lists().noAdd, lists().add, entry);
}

void NUV_HomeShortMenuManager::changeHomeAddShortMenuArrayWith(int64_t from, int64_t to) {
    exchange(lists().add, from, to);
}

void NUV_HomeShortMenuManager::changeHomeNoAddShortMenuArrayWith(int64_t from, int64_t to) {
    exchange(lists().noAdd, from, to);
}

void NUV_HomeShortMenuManager::cleanHomeAddShortMenuArray() {
    lists().add.clear();
    save();
}

void NUV_HomeShortMenuManager::cleanHomeNoAddShortMenuArray() {
    lists().noAdd.clear();
    save();
}
