#pragma once
// Access to the Firebird client library's entry points (the master
// interface, its utilities and the provider that picks the embedded engine
// for a plain file path and the network for "host:path").
namespace Firebird {
class IMaster;
class IUtil;
class IProvider;
} // namespace Firebird

namespace vx {

class FbClient {
public:
    static Firebird::IMaster* master();
    static Firebird::IUtil* util();
    static Firebird::IProvider* provider();
};

} // namespace vx
