/*
 * Serves one connection at a time on a background thread. The constructor binds and listens before
 * it starts the thread; Run then accepts, reads the request head, records the path, calls the
 * handler and sends the raw reply. Every wait also watches wake_, an eventfd the destructor writes
 * to, so the thread can be stopped wherever it is waiting. The lock guards only paths_, which the
 * test's thread reads while the server adds to it.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace velmora::testing {

namespace {
const char* StatusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    wake_ = eventfd(0, EFD_CLOEXEC);
    if (listen_ < 0 || wake_ < 0) throw std::runtime_error("the test server cannot make its sockets");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    socklen_t len = sizeof addr;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 16) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
    // Started last, so Run finds the sockets and the port ready. Clients that connect before the
    // first accept wait in the listen queue.
    thread_ = std::thread([this] { Run(); });
}

// The thread is joined before the descriptors are closed, so Run never polls a closed one. Nothing
// reads wake_, so it stays readable and ends each later wait as well.
LoopbackHttpServer::~LoopbackHttpServer() {
    uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
    thread_.join();
    close(listen_);
    close(wake_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackHttpServer::paths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
}

int LoopbackHttpServer::Count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (auto& p : paths_) n += p == path ? 1 : 0;
    return n;
}

LoopbackHttpServer::Reply LoopbackHttpServer::Response(int status, const std::string& body,
                                                       const std::string& contentType, bool lengthKnown) {
    std::string r = "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) + "\r\n";
    r += "Content-Type: " + contentType + "\r\nConnection: close\r\n";
    if (lengthKnown) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return Reply{r + "\r\n" + body, false};
}

LoopbackHttpServer::Reply LoopbackHttpServer::Chunked(const std::string& body) {
    std::string r =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
        "Connection: close\r\n\r\n";
    const size_t piece = 4096;
    // Each piece is preceded by its size in hex: 5000 bytes go out as "1000" (4096) and "388"
    // (904), then the closing "0". An empty body sends only that last chunk.
    for (size_t at = 0; at < body.size(); at += piece) {
        std::string part = body.substr(at, piece);
        char size[32];
        snprintf(size, sizeof size, "%zx\r\n", part.size());
        r += size + part + "\r\n";
    }
    return Reply{r + "0\r\n\r\n", false};
}

LoopbackHttpServer::Reply LoopbackHttpServer::Redirect(const std::string& location, int status) {
    return Reply{"HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
                     "\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                 false};
}

void LoopbackHttpServer::Run() {
    std::vector<int> held;  // connections that never get an answer
    // Waits for fd to be ready (or the server to stop); false when stopping.
    auto waitFor = [this](int fd, short events) {
        pollfd p[2] = {{fd, events, 0}, {wake_, POLLIN, 0}};
        // A poll that fails, as when a signal interrupts it, is tried again.
        while (poll(p, 2, -1) < 0) {
        }
        // Stopping wins even when fd is ready too. An error on fd also counts as ready, and the
        // accept, recv or send that follows reports it.
        return (p[1].revents & POLLIN) == 0;
    };
    while (waitFor(listen_, POLLIN)) {
        int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        std::string request;
        bool open = true;
        // The head may arrive in several pieces, so reading goes on to the blank line that ends
        // it, or to 64 KiB. A request body is not waited for.
        while (open && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            if (!waitFor(c, POLLIN)) {
                open = false;
                break;
            }
            char buf[4096];
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                open = false;
            else
                request.append(buf, static_cast<size_t>(n));
        }
        if (!open) {
            close(c);
            continue;
        }
        // "GET /path HTTP/1.1"
        size_t sp = request.find(' ');
        // For "GET /promo.json HTTP/1.1" the spaces are at 3 and 15, so the path is the 11
        // characters from 4.
        size_t sp2 = request.find(' ', sp + 1);
        std::string path = request.substr(sp + 1, sp2 - sp - 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the reply is sent, so a client that has its answer will find its
            // path in paths().
            paths_.push_back(path);
        }
        // Runs on the server's thread without the lock, so a handler may call paths() or Count(),
        // but state it shares with the test needs its own guard.
        Reply reply = handler_(path);
        size_t sent = 0;
        while (sent < reply.raw.size()) {
            if (!waitFor(c, POLLOUT)) break;
            // MSG_NOSIGNAL makes a closed connection an error here and not a SIGPIPE that would
            // end the test process.
            ssize_t n = send(c, reply.raw.data() + sent, reply.raw.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;  // the client stopped reading (a capped answer)
            sent += static_cast<size_t>(n);
        }
        if (reply.hang) {
            // Kept open so the client goes on waiting; these are closed only after the accept loop
            // ends.
            held.push_back(c);
            continue;
        }
        // Ends the sending side, which marks the end of the body when the reply gave no length.
        shutdown(c, SHUT_WR);
        close(c);
    }
    for (int c : held) close(c);
}

}  // namespace velmora::testing
