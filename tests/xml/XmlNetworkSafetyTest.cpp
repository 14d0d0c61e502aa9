// A schema that imports from the network, against a listening socket of the
// POSIX interface: left out of the Windows build (tests/CMakeLists.txt).
#include "XmlTestFiles.h"
#include "core/Errors.h"
#include "xml/SchemaCollection.h"
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vx;
using vx::test::TempXml;

// A schema that imports from the network is refused without any connection
// being made: a listening socket must see nobody knock.
TEST(XmlSafety, SchemaImportsCannotReachTheNetwork)
{
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(server, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/b.xsd";

    TempXml tmp;
    const std::string xsd = tmp.write(
        QByteArray::fromStdString(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:a">
  <xs:import namespace="urn:b" schemaLocation=")"
                                  + url + R"("/>
  <xs:element name="r" type="xs:string"/>
</xs:schema>)"),
        QStringLiteral("a.xsd"));
    SchemaCollection schemas;
    try {
        schemas.add("urn:a", xsd);
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find(url), std::string::npos) << e.what();
    }
    pollfd p{server, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 200), 0) << "the schema reader connected to the network";
    close(server);
}
