#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <string>
#include <vector>

namespace station {

// A TLS key and certificate for the station. Made fresh by tests (so that no private key is ever kept in
// the repository) or read from files that a script made on this machine.
struct TlsIdentity {
    std::string certificatePEM;
    std::string privateKeyPEM;
    platform::Data certificateDER; // what the app pins

    // A new key and a certificate naming the hosts (IP addresses or DNS names), signed by the issuer or,
    // without one, by itself. The validity runs from 2000 to 2099 so that no clock setting matters.
    static platform::Result<TlsIdentity> generate(const std::vector<std::string>& hosts = {"127.0.0.1", "localhost"},
                                                  const TlsIdentity* issuer = nullptr);
    // A new certificate authority (for chains whose anchor is not the server's own certificate).
    static platform::Result<TlsIdentity> generateAuthority(const std::string& commonName = "Development Station CA");
    // Reads a PEM certificate and a PEM key.
    static platform::Result<TlsIdentity> load(const std::string& certificatePath, const std::string& keyPath);
};

} // namespace station
