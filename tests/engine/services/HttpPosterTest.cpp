/*
 * Checks which endpoint addresses HttpPoster::Refusal turns away. Refusal gives back an optional
 * text: no value means the address is accepted, a value says why it is not. Each row of the table
 * at the end becomes one run of the single parameterised test, named after the row.
 */
#include "engine/services/HttpPoster.h"

#include <gtest/gtest.h>

#include <string>

namespace lf {
namespace {

struct EndpointCase {
    std::string name;
    std::string url;
    bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// otherwise a failing case prints as raw bytes.
void PrintTo(const EndpointCase& c, std::ostream* out) { *out << c.name; }

class EndpointRefusal : public testing::TestWithParam<EndpointCase> {};

TEST_P(EndpointRefusal, HttpsAnywherePlainHttpOnlyToThisMachine) {
    const auto refusal = HttpPoster::Refusal(GetParam().url);
    EXPECT_EQ(!refusal.has_value(), GetParam().accepted) << refusal.value_or("");
}

INSTANTIATE_TEST_SUITE_P(
    Urls, EndpointRefusal,
    testing::Values(EndpointCase{"Https", "https://analytics.example.com/v1/batch", true},
                    EndpointCase{"HttpsWithPort", "https://10.1.2.3:8443/batch", true},
                    EndpointCase{"Loopback", "http://127.0.0.1:8080/batch", true},
                    EndpointCase{"OtherLoopback", "http://127.45.6.7/batch", true},
                    EndpointCase{"Localhost", "http://localhost:9000/", true},
                    EndpointCase{"Ipv6Loopback", "http://[::1]:9000/batch", true},
                    EndpointCase{"PlainHttpAway", "http://analytics.example.com/batch", false},
                    EndpointCase{"PlainHttpLan", "http://192.168.1.10/batch", false},
                    EndpointCase{"NotQuiteLoopback", "http://128.0.0.1/batch", false},
                    EndpointCase{"LoopbackLookalike", "http://127.0.0.1.example.com/", false},
                    EndpointCase{"Ipv6Away", "http://[2001:db8::1]/batch", false},
                    EndpointCase{"OtherScheme", "ftp://127.0.0.1/batch", false},
                    EndpointCase{"FileScheme", "file:///tmp/batch", false},
                    EndpointCase{"NotAUrl", "analytics", false},
                    EndpointCase{"Empty", "", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lf
