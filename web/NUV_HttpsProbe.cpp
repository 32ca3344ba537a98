#include "web/NUV_HttpsProbe.h"

#include "net/UQ_HttpsCAManager.h"
#include "platform/network/HTTPURLResponse.h"
#include "platform/network/URLConnection.h"

namespace {

// Reports the first response (the trust was settled) or the failure, then cancels the rest of the load.
class Probe : public platform::URLConnectionDelegate {
public:
    explicit Probe(std::function<void(bool)> done) : done_(std::move(done)) {}
    void connectionDidReceiveResponse(const std::shared_ptr<platform::URLConnection>& connection,
                                      const platform::HTTPURLResponse&) override {
        report(true);
        connection->cancel();
    }
    void connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>&) override { report(true); }
    void connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>&, const platform::Error&) override {
        report(false);
    }

private:
    void report(bool trusted) {
        if (!done_) return;
        auto done = std::move(done_);
        done_ = nullptr;
        done(trusted);
    }
    std::function<void(bool)> done_;
};

} // namespace

namespace NUV_HttpsProbe {

void start(const std::string& address, std::function<void(bool trusted)> done) {
    if (address.empty()) return;
    platform::URLRequest request(address);
    request.tlsPolicy = UQ_HttpsCAManager::shareInstance()->uq_cerTrust();
    request.httpShouldHandleCookies = false;
    platform::URLConnection::connectionWithRequest(request, std::make_shared<Probe>(std::move(done)));
}

} // namespace NUV_HttpsProbe
