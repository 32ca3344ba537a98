/*
 * Runs real HTTPS loads against stations whose certificates are generated on the spot, and checks
 * which TLS policies let the reply through. An identity goes from make() into serve(), which
 * starts a station presenting it, and outcome() folds the load of its URL into one number that a
 * table can compare. The remaining tests cover reading certificate files and pinning a public key
 * the server merely sends along. The Served value has to stay in scope while its URL is loaded,
 * because it owns the station.
 */
#include "NetworkTestSupport.h"

#include "platform/network/URLError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace nettest;

namespace {

// Passing an issuer yields a certificate that chains to it. The default names cover both ways the
// tests address the loopback host.
station::TlsIdentity make(std::vector<std::string> hosts = {"127.0.0.1", "localhost"},
                          const station::TlsIdentity* issuer = nullptr) {
    auto identity = station::TlsIdentity::generate(hosts, issuer);
    EXPECT_TRUE(identity.ok());
    return *identity;
}

struct Served {
    std::unique_ptr<station::Station> station;
    // The port is asked of the station, so call this after start(). Another host name reaches the
    // same listener but changes what the certificate has to name.
    std::string url(const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(station->httpsPort()) + "/secure";
    }
};

Served serve(const station::TlsIdentity& identity) {
    station::Station::Options options;
    options.tls = identity;
    Served served{std::make_unique<station::Station>(options)};
    // The reply repeats whether the station saw the request as secure, which lets outcome() tell a
    // TLS load from a plain one.
    served.station->route("GET", "/secure", [](const station::HttpRequest& r) {
        return station::HttpResponse::text(r.secure ? "over tls" : "plain");
    });
    EXPECT_TRUE(served.station->start().ok());
    return served;
}

// An error decides first, so a load that fails after part of its body still gives the error's
// code. Without one, 0 means the reply came over TLS and -1 that some other body came.
int64_t outcome(const std::string& url, TLSPolicy policy) {
    URLRequest request(url);
    request.tlsPolicy = std::move(policy);
    auto r = load(request);
    if (r->error) return r->error->code;
    return r->body == "over tls" ? 0 : -1;
}

TEST(TLSPinningTest, OnlyThePinnedCertificateIsTrustedAndItMustNameTheHost) {
    auto own = make();
    auto other = make();
    auto localhostOnly = make({"localhost"});
    auto authority = station::TlsIdentity::generateAuthority();
    ASSERT_TRUE(authority.ok());
    auto issued = make({"127.0.0.1"}, &*authority);

    auto ownServer = serve(own);
    auto nameServer = serve(localhostOnly);
    auto chainServer = serve(issued);

    using Mode = TLSPolicy::PinningMode;
    TLSPolicy publicKeyOwn;
    publicKeyOwn.pinningMode = Mode::PublicKey;
    publicKeyOwn.pinnedCertificates = {own.certificateDER};
    // With invalid certificates allowed, the pinned key is what separates the two public key
    // cases: own gives 0, other gives the untrusted code.
    publicKeyOwn.allowInvalidCertificates = true;
    TLSPolicy publicKeyOther = publicKeyOwn;
    publicKeyOther.pinnedCertificates = {other.certificateDER};
    TLSPolicy anything;
    anything.allowInvalidCertificates = true;

    struct Case {
        std::string name;
        std::string url;
        TLSPolicy policy;
        int64_t expected;
    };
    const int64_t untrusted = URLErrorCode::ServerCertificateUntrusted;
    // A pin does not replace the host name check: the certificate naming only localhost is pinned,
    // yet fails when reached as 127.0.0.1. For the issued certificate either end of the chain will
    // do as the anchor, the authority or the leaf itself.
    std::vector<Case> cases = {
        {"pinned certificate", ownServer.url(), TLSPolicy::anchoredTo({own.certificateDER}), 0},
        {"another certificate", ownServer.url(), TLSPolicy::anchoredTo({other.certificateDER}), untrusted},
        {"system anchors", ownServer.url(), TLSPolicy::systemDefault(), untrusted},
        {"pinned, by name", ownServer.url("localhost"), TLSPolicy::anchoredTo({own.certificateDER}), 0},
        {"pinned but names another host", nameServer.url(), TLSPolicy::anchoredTo({localhostOnly.certificateDER}),
         untrusted},
        {"chain to a pinned authority", chainServer.url(), TLSPolicy::anchoredTo({authority->certificateDER}), 0},
        {"chain, leaf pinned", chainServer.url(), TLSPolicy::anchoredTo({issued.certificateDER}), 0},
        {"public key pinned", ownServer.url(), publicKeyOwn, 0},
        {"public key of another", ownServer.url(), publicKeyOther, untrusted},
        {"invalid allowed", ownServer.url(), anything, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(c.url, c.policy), c.expected) << c.name;
}

TEST(TLSPinningTest, CertificateFilesReadAsDERInEitherEncoding) {
    auto identity = make();
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("cert-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before they are read below.
        std::ofstream(folder / "server.cer", std::ios::binary)
            .write(reinterpret_cast<const char*>(identity.certificateDER.data()),
                   std::streamsize(identity.certificateDER.size()));
        std::ofstream(folder / "server.pem") << identity.certificatePEM;
        std::ofstream(folder / "broken.cer") << "not a certificate";
    }
    EXPECT_EQ(*loadCertificateFile((folder / "server.cer").string()), identity.certificateDER);
    EXPECT_EQ(*loadCertificateFile((folder / "server.pem").string()), identity.certificateDER);
    EXPECT_FALSE(loadCertificateFile((folder / "broken.cer").string()).ok());
    EXPECT_FALSE(loadCertificateFile((folder / "missing.cer").string()).ok());
    EXPECT_TRUE(isCertificateDER(identity.certificateDER));
    EXPECT_FALSE(isCertificateDER(Data{1, 2, 3}));
    std::filesystem::remove_all(folder);
}

TEST(TLSPinningTest, APublicKeyOnlySentAlongWithTheChainIsNotTrusted) {
    auto own = make();
    auto pinned = make();
    // The server's own certificate with the pinned one merely appended: it has not proven it holds that key.
    station::TlsIdentity appended = own;
    // PEM blocks may follow one another, so the station still presents own first and pinned after
    // it.
    appended.certificatePEM = own.certificatePEM + pinned.certificatePEM;
    auto server = serve(appended);

    TLSPolicy policy;
    policy.pinningMode = TLSPolicy::PinningMode::PublicKey;
    policy.pinnedCertificates = {pinned.certificateDER};
    policy.allowInvalidCertificates = true;
    EXPECT_EQ(outcome(server.url(), policy), URLErrorCode::ServerCertificateUntrusted);
    // The same server passes once its own key is pinned, so the refusal above came from the pin
    // and not from the extra certificate.
    policy.pinnedCertificates = {own.certificateDER};
    EXPECT_EQ(outcome(server.url(), policy), 0);
}

} // namespace
