#include "new_shares/NewShareListPaging.h"

#include "net/NUV_XGSXListReq.h"
#include "net/URLDataReceiverDelegate.h"

void NewShareListPaging::send(NUV_RequestWithBaseReq& screen, const std::string& type, int64_t page, bool append) {
    auto request = NUV_XGSXListReq::create(page, kPageSize, type);
    request->reqTag = nextTag_++;
    pending_[request->reqTag] = {type, page, append, generation_};
    screen.requestWithBaseReq(request);
}

std::optional<NewShareListPaging::Request> NewShareListPaging::take(int64_t tag) {
    auto found = pending_.find(tag);
    if (found == pending_.end()) return std::nullopt;
    Request request = found->second;
    pending_.erase(found);
    return request;
}

bool NewShareListPaging::replacePending(const std::string& type) const {
    for (const auto& [tag, request] : pending_)
        if (request.type == type && !request.append) return true;
    return false;
}

std::optional<int64_t> NewShareListPaging::lowestPendingAppend(const std::string& type) const {
    std::optional<int64_t> lowest;
    for (const auto& [tag, request] : pending_)
        if (request.type == type && request.append && request.generation == generation_ &&
            (!lowest || request.page < *lowest))
            lowest = request.page;
    return lowest;
}
