#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/HttpResponse.h"

namespace lf {

// POSTs JSON bodies to one endpoint, the API key in a request header. One
// connection, kept open between requests. Used from one thread; Abort from any.
class HttpPoster {
public:
    static constexpr long CONNECT_TIMEOUT_MS = 10000;
    static constexpr long REQUEST_TIMEOUT_MS = 30000;

    // Why a URL is not used as an endpoint, or nullopt when it is fine: https, or
    // plain http to this machine only (127.0.0.0/8, ::1, localhost).
    static std::optional<std::string> Refusal(std::string_view url);

    HttpPoster(std::string url, std::string_view apiKey);
    ~HttpPoster();
    HttpPoster(const HttpPoster&) = delete;
    HttpPoster& operator=(const HttpPoster&) = delete;

    // Blocks until the answer, a timeout or Abort.
    HttpResponse Post(std::string_view body);
    // Ends the request in flight at once, and every later one before it starts.
    void Abort();

private:
    std::string _url;
    // CURL, CURLM and curl_slist, kept out of the header.
    void* _easy = nullptr;
    void* _multi = nullptr;
    void* _headers = nullptr;
    std::atomic<bool> _aborted{false};
};

}  // namespace lf
