#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

// A peer on 127.0.0.1 that answers with raw bytes, for answers no well-behaved server gives. Connections are
// served one at a time on the peer's thread: the handler gets the socket and the request's head, and the
// connection closes when it returns.
class RawPeer {
public:
    using Handler = std::function<void(int socket, const std::string& head)>;

    explicit RawPeer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (::pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
        thread_ = std::thread([this] { serve(); });
    }
    ~RawPeer() {
        if (stop_[1] >= 0) (void)!::write(stop_[1], "x", 1);
        thread_.join();
        ::close(listener_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    uint16_t port() const { return port_; }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    static bool send(int socket, std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }

private:
    void serve() {
        while (true) {
            pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            std::string head;
            char buffer[4096];
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
                ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, size_t(n));
            }
            handler_(connection, head);
            ::close(connection);
        }
    }

    Handler handler_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::thread thread_;
};

// A server on 127.0.0.1 whose answer has a body without end: a 200 with the content type, no length, then bytes
// until the client stops taking them. So that a client without a bound still ends, it stops after its bound plus
// three times kBufferSlack and closes (a body read to its end). sent() counts the bytes the client's socket took:
// past the client's stop, only what the sockets' buffers on both sides still held.
class EndlessBodyPeer {
public:
    // More than the two sockets' buffers on loopback may hold (the kernel's largest receive buffer here).
    static constexpr int64_t kBufferSlack = int64_t(32) << 20;

    EndlessBodyPeer(const std::string& contentType, int64_t bound)
        : sent_(std::make_shared<std::atomic<int64_t>>(0)),
          peer_([contentType, cap = bound + 3 * kBufferSlack, sent = sent_](int socket, const std::string&) {
              // A client that stops reading without closing must not hold the peer's thread for ever.
              timeval wait{10, 0};
              ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
              if (!RawPeer::send(socket,
                                 "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nConnection: close\r\n\r\n"))
                  return;
              const std::string chunk(64 << 10, 'x');
              while (*sent < cap) {
                  ssize_t n = ::send(socket, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                  if (n <= 0) return;
                  *sent += n;
              }
          }) {}

    std::string url(const std::string& path = "/") const { return peer_.url(path); }
    int64_t sent() const { return *sent_; }

private:
    std::shared_ptr<std::atomic<int64_t>> sent_; // first: the handler takes its share
    RawPeer peer_;
};

} // namespace testsupport
