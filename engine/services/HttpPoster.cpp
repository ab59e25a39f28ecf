/*
 * Sends JSON bodies with libcurl through one easy handle, driven by a multi handle so that another
 * thread can wake the wait. The constructor sets the options shared by all requests; Post adds the
 * body, runs the transfer and turns its outcome into an HttpResponse. Abort sets a flag that
 * Post's loop reads and that is not cleared again, so an aborted poster stays aborted. Refusal
 * stands apart and judges a URL without needing a poster.
 */
#include "engine/services/HttpPoster.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <mutex>

namespace lf {

namespace {

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Answers are a status line and maybe a short text: nothing of them is kept.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

bool IsLoopbackIpv4(std::string_view host) {
    int octets = 0;
    int first = -1;
    for (std::size_t start = 0; start <= host.size(); ++octets) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        int value = -1;
        const auto [rest, ec] = std::from_chars(host.data() + start, host.data() + end, value);
        // from_chars stops at the first character that is not a digit, so comparing its end with
        // the part's end rejects "1x".
        if (ec != std::errc() || rest != host.data() + end || value < 0 || value > 255) {
            return false;
        }
        if (first < 0) first = value;
        start = end + 1;
    }
    return octets == 4 && first == 127;
}

// libcurl's global set-up has to come before any handle is made; the once flag lets several
// posters share it, even when built on different threads.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string> HttpPoster::Refusal(std::string_view url) {
    CURLU* parsed = curl_url();
    const std::string text(url);
    char* scheme = nullptr;
    char* host = nullptr;
    std::optional<std::string> refusal;
    if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        refusal = "it is not a URL";
    } else if (std::string_view(scheme) == "http") {
        const std::string_view name(host);
        // libcurl keeps the brackets around an IPv6 host, hence "[::1]".
        if (name != "localhost" && name != "[::1]" && !IsLoopbackIpv4(name)) {
            refusal = "plain http is only for this machine; use https";
        }
    } else if (std::string_view(scheme) != "https") {
        refusal = "only https is used";
    }
    // Either pointer may still be null after a failed parse, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return refusal;
}

HttpPoster::HttpPoster(std::string url, std::string_view apiKey) : _url(std::move(url)) {
    InitialiseCurlOnce();
    _easy = curl_easy_init();
    _multi = curl_multi_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // The list copies the text, so the temporary string may end with this statement.
    headers = curl_slist_append(headers, ("Authorization: Bearer " + std::string(apiKey)).c_str());
    // Bodies go at once, without waiting for a "100 Continue" first.
    headers = curl_slist_append(headers, "Expect:");
    // The easy handle only points at the list, so it is kept here and freed after the handle.
    _headers = headers;

    CURL* easy = Easy(_easy);
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals are not for a worker thread (name lookups would use them for timeouts).
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, REQUEST_TIMEOUT_MS);
    // Without a write function libcurl would print answers to standard output. Discard reports the
    // full size because a smaller number counts as a write error.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
}

HttpPoster::~HttpPoster() {
    curl_multi_cleanup(Multi(_multi));
    curl_easy_cleanup(Easy(_easy));
    curl_slist_free_all(static_cast<curl_slist*>(_headers));
}

HttpResponse HttpPoster::Post(std::string_view body) {
    HttpResponse response;
    CURL* easy = Easy(_easy);
    CURLM* multi = Multi(_multi);
    if (easy == nullptr || multi == nullptr) {
        response.error = "the HTTP library could not start";
        return response;
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl does not copy the body; it stays valid because Post blocks until the transfer is
    // over. The explicit size means no terminating zero is needed.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_multi_add_handle(multi, easy);
    // Polls rather than blocking in one call, so Abort's wake-up ends the wait at once.
    int running = 1;
    while (running > 0 && !_aborted) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stands when the loop ends without a finished transfer, as when Abort came before the first
    // pass.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
            result = message->data.result;
        }
    }
    // Detaches the handle so the next Post can add it again; this also ends a transfer still under
    // way.
    curl_multi_remove_handle(multi, easy);
    if (result != CURLE_OK) {
        // The status stays 0 here, which RetryPolicy treats as worth another try.
        response.error = _aborted ? "stopped" : curl_easy_strerror(result);
        return response;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    curl_off_t retryAfter = 0;
    // Also turns the date form of the header into seconds.
    if (curl_easy_getinfo(easy, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0) {
        // The cap of 1 << 30 (1073741824) keeps the cast within int.
        response.retryAfterSeconds = static_cast<int>(std::min<curl_off_t>(retryAfter, 1 << 30));
    }
    return response;
}

void HttpPoster::Abort() {
    // The flag is set before the wake-up, so a woken Post finds it when it tests the loop
    // condition.
    _aborted = true;
    if (_multi != nullptr) curl_multi_wakeup(Multi(_multi));
}

}  // namespace lf
