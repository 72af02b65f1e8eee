// A tiny HTTP server on 127.0.0.1 for tests: one thread per connection, each answered
// by a function of the requested path, so no test needs the network.
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sb {

class LoopbackServer {
 public:
  // Writes the whole answer for `path` to the connection; it is closed afterwards.
  using Answer = std::function<void(LoopbackServer& server, int conn, const std::string& path)>;

  explicit LoopbackServer(Answer answer) : _answer(std::move(answer)) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(_listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(_listener, 16) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      ADD_FAILURE() << "test server could not listen";
    _port = ntohs(addr.sin_port);
    _acceptor = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackServer() {
    _stop = true;
    shutdown(_listener, SHUT_RDWR);  // wakes accept()
    _acceptor.join();
    close(_listener);
    std::lock_guard lock(_mutex);
    for (auto& t : _workers) t.join();
  }

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::string Url(const std::string& path) const { return Base() + path; }

  // The paths asked for so far, query included, in the order they came.
  std::vector<std::string> Paths() {
    std::lock_guard lock(_pathsMutex);
    return _paths;
  }

  // Keeps the line open without a word until the client gives up or the test ends.
  void Hold(int conn) {
    char c;
    while (WaitReadable(conn) && recv(conn, &c, 1, 0) > 0) {
    }
  }

  static std::string Response(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }
  static std::string Redirect(const std::string& to) {
    return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }
  static bool Send(int conn, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      ssize_t n = send(conn, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;  // the client hung up, as it should on an oversized body
      sent += size_t(n);
    }
    return true;
  }
  bool Stopping() const { return _stop; }

 private:
  void AcceptLoop() {
    while (!_stop) {
      int conn = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (conn < 0) return;
      std::lock_guard lock(_mutex);
      _workers.emplace_back([this, conn] { Serve(conn); });
    }
  }

  // Waits for data or for the test to end; false when the peer went away or we stop.
  bool WaitReadable(int conn) {
    while (!_stop) {
      pollfd p{conn, POLLIN, 0};
      int n = poll(&p, 1, 20);
      if (n > 0) return true;
      if (n < 0) return false;
    }
    return false;
  }

  void Serve(int conn) {
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(conn)) {
      ssize_t n = recv(conn, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, size_t(n));
    }
    size_t start = request.find(' ') + 1, end = request.find(' ', start);
    std::string path = start > 0 && end != std::string::npos ? request.substr(start, end - start) : "";
    {
      std::lock_guard lock(_pathsMutex);  // not _mutex: the destructor holds that one while joining
      _paths.push_back(path);
    }
    _answer(*this, conn, path);
    close(conn);
  }

  Answer _answer;
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _acceptor;
  std::mutex _mutex;
  std::vector<std::thread> _workers;
  std::mutex _pathsMutex;
  std::vector<std::string> _paths;
};

}  // namespace sb
