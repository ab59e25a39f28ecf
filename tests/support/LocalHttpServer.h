#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace lf {

// A small HTTP server on 127.0.0.1 and a port of the system's choosing, for tests
// and benchmarks of the analytics uploader. One connection at a time; every answer
// closes it. What it answers is up to the handler; it remembers what it was sent.
class LocalHttpServer {
public:
    struct Request {
        std::string head;  // request line and headers
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string headers;  // extra header lines, each ending in \r\n
        // Close without answering, as a server that went away mid-request.
        bool hangUp = false;
        // Hold the connection, unanswered, until Release (then hang up).
        bool hold = false;
    };
    // Called with the request and its number (0 for the first).
    using Handler = std::function<Reply(const Request&, std::size_t)>;

    explicit LocalHttpServer(Handler handler = nullptr) : _handler(std::move(handler)) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(_listener, 16) == 0 &&
            getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            _port = ntohs(address.sin_port);
        }
        if (pipe(_stopPipe) != 0) _stopPipe[0] = _stopPipe[1] = -1;
        _thread = std::thread([this] { Serve(); });
    }

    ~LocalHttpServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        if (_stopPipe[1] >= 0) (void)!write(_stopPipe[1], "x", 1);
        _thread.join();
        close(_listener);
        close(_stopPipe[0]);
        close(_stopPipe[1]);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/batch"; }

    // Waits until the condition holds, up to a cap far beyond any healthy run; the
    // condition is checked under the server's lock each time something arrives.
    bool WaitFor(const std::function<bool()>& condition,
                 std::chrono::seconds cap = std::chrono::seconds(60)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, cap, condition);
    }
    // Lets a held connection go.
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _changed.notify_all();
    }

    // Everything below reads under the lock: call from a WaitFor condition, or after
    // the sender has stopped.
    const std::vector<Request>& Requests() const { return _requests; }
    std::size_t RequestCount() const { return _requests.size(); }
    // Record ids of requests answered 2xx, with repeats, in the order they came.
    const std::vector<std::string>& AcceptedIds() const { return _acceptedIds; }
    // Every record id ever received, once each: what a deduplicating endpoint keeps.
    const std::set<std::string>& UniqueIds() const { return _uniqueIds; }

    // The "id" values of a batch body, in order.
    static std::vector<std::string> IdsIn(const std::string& body) {
        std::vector<std::string> ids;
        const std::string key = "\"id\":\"";
        for (auto at = body.find(key); at != std::string::npos; at = body.find(key, at)) {
            at += key.size();
            const auto end = body.find('"', at);
            ids.push_back(body.substr(at, end - at));
        }
        return ids;
    }

private:
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{_listener, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents != 0) return;
            const int connection = accept(_listener, nullptr, nullptr);
            if (connection < 0) continue;
            Answer(connection);
            close(connection);
        }
    }

    // Reads one request; false when the peer went away first.
    static bool ReadRequest(int connection, Request& request) {
        std::string data;
        char buffer[65536];
        std::size_t headEnd = std::string::npos;
        std::size_t bodyLength = 0;
        for (;;) {
            if (headEnd == std::string::npos) {
                headEnd = data.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    request.head = data.substr(0, headEnd);
                    bodyLength = ContentLength(request.head);
                    headEnd += 4;
                }
            }
            if (headEnd != std::string::npos && data.size() >= headEnd + bodyLength) {
                request.body = data.substr(headEnd, bodyLength);
                return true;
            }
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(got));
        }
    }

    static std::size_t ContentLength(const std::string& head) {
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos) return 0;
        return std::stoul(lower.substr(at + 17));
    }

    void Answer(int connection) {
        Request request;
        if (!ReadRequest(connection, request)) return;
        const auto ids = IdsIn(request.body);
        std::size_t index = 0;
        {
            std::lock_guard lock(_mutex);
            index = _requests.size();
        }
        const Reply reply = _handler ? _handler(request, index) : Reply{};
        std::unique_lock lock(_mutex);
        _requests.push_back(request);
        _uniqueIds.insert(ids.begin(), ids.end());
        if (!reply.hangUp && !reply.hold && reply.status >= 200 && reply.status < 300) {
            _acceptedIds.insert(_acceptedIds.end(), ids.begin(), ids.end());
        }
        _changed.notify_all();
        if (reply.hold) {
            _changed.wait(lock, [&] { return _released || _stopping; });
            return;
        }
        lock.unlock();
        if (reply.hangUp) return;
        const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                                   " Status\r\nContent-Length: 0\r\nConnection: close\r\n" +
                                   reply.headers + "\r\n";
        (void)!send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    Handler _handler;
    int _listener = -1;
    int _stopPipe[2] = {-1, -1};
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _stopping = false;
    bool _released = false;
    std::vector<Request> _requests;
    std::vector<std::string> _acceptedIds;
    std::set<std::string> _uniqueIds;
    std::thread _thread;
};

}  // namespace lf
