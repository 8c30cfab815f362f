/*
 * Serves canned or hand-written answers to the client under test. The constructor binds and starts
 * the thread, tests register handlers by path, and the thread accepts a connection, reads the
 * request head, counts the hit and runs the matching handler before closing. Handlers and hit
 * counts are shared between the test and the server thread under one mutex, while an atomic flag
 * ends the loop.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: a free port, one thread, one
// connection at a time. Each path answers with a handler that writes whatever it
// likes on the socket (a document, a redirect, a body that never ends, nothing for a
// while). Unknown paths answer 404.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace sj::test {

class LoopbackServer {
public:
    // Writes the answer on the connection; returns when done. `stopping` turns true when
    // the test ends, so slow handlers can give up.
    using Handler = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one, so
        // url() is valid once construction ends.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // The flag must be set before the join, or the thread would never leave its loop. The
        // listener closes last because the thread still polls it until then. A running handler
        // delays the join until it returns.
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    // May be called while the server runs; a second handler for the same path replaces the first.
    void on(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[path] = std::move(handler);
    }
    // A complete answer with a declared length.
    void serve(const std::string& path, std::string body, int status = 200,
               const std::string& extraHeaders = "") {
        // Captured by value, because the handler runs on the server thread after this call has
        // returned.
        on(path, [body, status, extraHeaders](int fd, const std::atomic<bool>&) {
            sendAll(fd, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders +
                            "\r\n" + body);
        });
    }
    void redirect(const std::string& path, const std::string& location) {
        // Extra header lines must bring their own line end, as the blank line that closes the head
        // is added right after them.
        serve(path, "", 302, "Location: " + location + "\r\n");
    }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Unknown paths are counted too, and a path not yet requested gives 0.
        return hits_[path];
    }

    static bool sendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // A send may take only part of the data, so the loop continues from the offset.
            // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE
            // that would end the test process.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The 50 ms limit lets an idle server notice the stop flag soon.
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string request;
            char buf[2048];
            // Reads until the blank line that ends the head, a second of silence, a closed
            // connection or 64 KiB. A request body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                pollfd c{fd, POLLIN, 0};
                if (::poll(&c, 1, 1000) <= 0) break;
                ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            std::string path;
            size_t sp1 = request.find(' ');
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters
            // from 4. A malformed line leaves it empty.
            size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
            if (sp2 != std::string::npos) path = request.substr(sp1 + 1, sp2 - sp1 - 1);
            Handler h;
            {
                std::lock_guard lock(mutex_);
                ++hits_[path];
                auto it = handlers_.find(path);
                // The handler is copied out so it runs without the lock; a slow one would
                // otherwise block on() and hits().
                if (it != handlers_.end()) h = it->second;
            }
            if (h) {
                h(fd, stopping_);
            } else {
                sendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            }
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, int> hits_;
    // Started at the end of the constructor, once every member that serve() uses exists.
    std::thread thread_;
};

}  // namespace sj::test
