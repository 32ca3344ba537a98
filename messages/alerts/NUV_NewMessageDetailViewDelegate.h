#pragma once

#include <memory>
#include <optional>
#include <string>

namespace protobuf {
class stock_details_data;
}

// What the alert card asks of its host when the user taps it; the card asks respondsToJumpToMarket() first.
class NUV_NewMessageDetailViewDelegate {
public:
    virtual ~NUV_NewMessageDetailViewDelegate() = default;

    virtual bool respondsToJumpToMarket() const { return false; }
    // The card's security, its message text and the message's identifier.
    virtual void jumpToMarket(const std::shared_ptr<protobuf::stock_details_data>& /*stock*/,
                              const std::optional<std::string>& /*content*/,
                              const std::optional<std::string>& /*newsId*/) {}
};
