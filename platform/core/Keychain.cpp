/*
 * Keeps a dictionary of services and accounts in memory and mirrors it to an encrypted file. The
 * constructor loads it once: both files are read, the items unsealed and parsed, and the result
 * taken only if it is a dictionary. A change goes the other way: it is made on a copy, which
 * save() serialises, seals and writes whole, and items_ takes the copy only after the write
 * succeeded. Lookups use memory alone, so they don't see what another instance wrote since.
 */
#include "platform/core/Keychain.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace platform {

namespace {

// Written in clear at the start of the file and also fed to the cipher as authenticated data, so
// changing it makes existing files load as empty.
constexpr char kMagic[4] = {'K', 'C', 'H', '1'};
constexpr size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Lays out magic (4 bytes), nonce (12), ciphertext and tag (16); unseal() relies on these offsets.
// A 100-byte list gives 16 + 100 + 16 = 132 bytes.
std::optional<Data> seal(const Data& key, const Data& plain) {
    Data out(sizeof kMagic + kNonceSize);
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    uint8_t* nonce = out.data() + sizeof kMagic;
    // GCM must not use a nonce twice with one key, and the key is kept across saves, so each call
    // draws a new one.
    if (RAND_bytes(nonce, int(kNonceSize)) != 1) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1) return std::nullopt;
    // The header is authenticated too.
    if (EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic) != 1)
        return std::nullopt;
    const size_t header = out.size();
    out.resize(header + plain.size() + kTagSize);
    if (EVP_EncryptUpdate(ctx.get(), out.data() + header, &len, plain.data(), int(plain.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + header + len, &tail) != 1) return std::nullopt;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), out.data() + header + len + tail) != 1)
        return std::nullopt;
    out.resize(header + size_t(len + tail) + kTagSize);
    return out;
}

std::optional<Data> unseal(const Data& key, const Data& sealed) {
    const size_t header = sizeof kMagic + kNonceSize;
    // Header and tag alone take 32 bytes; a shorter input would make bodySize wrap round. An input
    // of 132 bytes leaves a body of 100.
    if (sealed.size() < header + kTagSize || std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const uint8_t* nonce = sealed.data() + sizeof kMagic;
    const uint8_t* body = sealed.data() + header;
    const size_t bodySize = sealed.size() - header - kTagSize;
    Data tag(sealed.end() - kTagSize, sealed.end());
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1) return std::nullopt;
    if (EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic) != 1)
        return std::nullopt;
    Data plain(bodySize + 16);
    if (EVP_DecryptUpdate(ctx.get(), plain.data(), &len, body, int(bodySize)) != 1) return std::nullopt;
    // The tag must be set before the final call, which checks it; until then the decrypted bytes
    // are unverified and must not be returned.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) != 1) return std::nullopt;
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + len, &tail) != 1) return std::nullopt; // tampered or wrong key
    plain.resize(size_t(len + tail));
    return plain;
}

// The app home's keychain, read when the launch first asks for it.
struct StandardKeychain {
    // LaunchScope default-constructs a type that has no create(), and Keychain has no default
    // constructor, so this wrapper supplies the paths.
    Keychain keychain{text::appendingPathComponent(AppHome::library(), Keychain::kItemsFileName),
                      text::appendingPathComponent(AppHome::library(), Keychain::kKeyFileName)};
};

} // namespace

// The reference lasts only as long as the scope holds the wrapper, so ask again after
// LaunchScope::begin() instead of storing it.
Keychain& Keychain::standard() { return LaunchScope::shared<StandardKeychain>()->keychain; }

Keychain::Keychain(std::string itemsPath, std::string keyPath)
    : itemsPath_(std::move(itemsPath)), keyPath_(std::move(keyPath)) {
    load();
}

void Keychain::load() {
    items_.clear();
    auto sealed = files::readFile(itemsPath_);
    auto key = files::readFile(keyPath_);
    if (!sealed.ok() || !key.ok() || key->size() != kKeySize) return;
    // A file that does not open (another key, damage) reads as an empty keychain; it is replaced on the
    // next change.
    auto plain = unseal(*key, *sealed);
    if (!plain) return;
    auto parsed = plist::parse(*plain);
    if (parsed.ok() && parsed->isDictionary()) items_ = *parsed->dictionaryPtr();
}

Status Keychain::save(const ValueDictionary& items) {
    auto key = files::readFile(keyPath_);
    Data keyBytes;
    // A missing or wrong-sized key is replaced, and the new one is stored before anything is
    // sealed with it, so items are not written under a key that was never saved.
    if (key.ok() && key->size() == kKeySize) {
        keyBytes = *key;
    } else {
        keyBytes.resize(kKeySize);
        if (RAND_bytes(keyBytes.data(), int(kKeySize)) != 1) return Error(kErrorDomain, -25293, "no random key");
        if (auto written = files::writeAtomically(keyPath_, keyBytes, 0600); !written) return written;
    }
    auto plain = plist::writeBinary(Value(items));
    if (!plain.ok()) return plain.error();
    auto sealed = seal(keyBytes, *plain);
    if (!sealed) return Error(kErrorDomain, -25293, "cannot encrypt the keychain");
    return files::writeAtomically(itemsPath_, *sealed, 0600);
}

Status Keychain::set(const std::string& service, const std::string& account, const Value& value) {
    if (!plist::isStorable(value)) return Error(kErrorDomain, -50, "the value cannot be stored in the keychain");
    ValueDictionary next = items_;
    Value& byService = next[service];
    // load() checks only the top level, so an entry read from the file may be something other than
    // a dictionary.
    if (!byService.isDictionary()) byService = Value(ValueDictionary{});
    byService.set(account, value);
    if (auto saved = save(next); !saved) return saved;
    items_ = std::move(next);
    return Status::success();
}

std::optional<Value> Keychain::get(const std::string& service, const std::string& account) const {
    auto it = items_.find(service);
    if (it == items_.end()) return std::nullopt;
    if (auto* v = it->second.find(account)) return *v;
    return std::nullopt;
}

bool Keychain::remove(const std::string& service, const std::string& account) {
    auto it = items_.find(service);
    if (it == items_.end() || !it->second.contains(account)) return false;
    ValueDictionary next = items_;
    next[service].erase(account);
    if (next[service].empty()) next.erase(service);
    if (!save(next)) return false;
    items_ = std::move(next);
    return true;
}

std::vector<std::pair<std::string, std::string>> Keychain::items() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [service, accounts] : items_)
        for (const auto& account : accounts.keys()) out.emplace_back(service, account);
    return out;
}

} // namespace platform
