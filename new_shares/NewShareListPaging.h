#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class NUV_RequestWithBaseReq;

// The new-share list requests of one screen, each tagged with its list, page and whether its rows replace the
// list or extend it, so that a reply is applied as it was asked for, whenever it arrives. A pull-down starts a new
// generation: a pull-up reply of an older one is stale. Main thread only.
class NewShareListPaging {
public:
    static constexpr int64_t kPageSize = 20;

    struct Request {
        std::string type;
        int64_t page = 0;
        bool append = false;
        int64_t generation = 0;
    };

    // Sends page `page` of the list type with the screen as requester, its rows to replace the list (append
    // false) or to extend it.
    void send(NUV_RequestWithBaseReq& screen, const std::string& type, int64_t page, bool append);
    // A new generation: the pull-ups sent so far no longer count.
    void newGeneration() { ++generation_; }
    // The request a reply answers, taken out of the pending ones; none for an unknown tag.
    std::optional<Request> take(int64_t tag);
    // Whether the request is still wanted: a first page always, a further page of the current generation only.
    bool isCurrent(const Request& request) const { return !request.append || request.generation == generation_; }
    // Whether a first page of the list type is on its way.
    bool replacePending(const std::string& type) const;
    // The pages of the current generation's pull-ups on their way, and forgetting every pending request (the
    // requests were cancelled).
    std::optional<int64_t> lowestPendingAppend(const std::string& type) const;
    void forgetAll() { pending_.clear(); }

private:
    std::map<int64_t, Request> pending_;
    // Far from the small tags other requests of a screen carry (the watch-list's changes).
    static constexpr int64_t kFirstTag = int64_t(1) << 40;
    int64_t nextTag_ = kFirstTag;
    int64_t generation_ = 0;
};
