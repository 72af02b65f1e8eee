#include "platform/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace sb {

namespace {

const std::string Hello = "안녕, 오리 소방대";

// A few canned answers on 127.0.0.1, one thread per connection, so tests need no network.
class TinyServer {
 public:
  TinyServer() {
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

  ~TinyServer() {
    _stop = true;
    shutdown(_listener, SHUT_RDWR);  // wakes accept()
    _acceptor.join();
    close(_listener);
    std::lock_guard lock(_mutex);
    for (auto& t : _workers) t.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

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
    Answer(conn, path);
    close(conn);
  }

  // The answers that are one plain response; empty for the others.
  std::string Canned(const std::string& path) const {
    if (path == "/hello") return Response("200 OK", Hello);
    if (path == "/missing") return Response("404 Not Found", "no such page");
    if (path == "/moved") return Redirect(Url("/hello"));
    if (path == "/to-file") return Redirect("file:///etc/passwd");
    if (path == "/loop") return Redirect(Url("/loop"));
    if (path == "/big") return Response("200 OK", std::string(2 << 20, 'x'));
    return {};
  }

  void Answer(int conn, const std::string& path) {
    if (std::string canned = Canned(path); !canned.empty()) {
      Send(conn, canned);
      return;
    }
    if (path == "/big-chunked") {
      // No length up front: only counting the bytes as they come can stop this one.
      if (!Send(conn, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")) return;
      std::string chunk = "10000\r\n" + std::string(0x10000, 'y') + "\r\n";
      for (int i = 0; i < 40 && !_stop; ++i)
        if (!Send(conn, chunk)) return;
      Send(conn, "0\r\n\r\n");
      return;
    }
    if (path == "/silent") {
      // Never answers; holds the line until the client gives up or the test ends.
      char c;
      while (WaitReadable(conn) && recv(conn, &c, 1, 0) > 0) {
      }
      return;
    }
    Send(conn, Response("500 Internal Server Error", "unexpected path " + path));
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

  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _acceptor;
  std::mutex _mutex;
  std::vector<std::thread> _workers;
};

class HttpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A proxy from the environment would take requests for 127.0.0.1 elsewhere.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  }
  void TearDown() override { Http::Shutdown(); }

  // Polls the way the host does, frame after frame, until the request is done.
  static bool Finish(const HttpRequest& req, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!req.Done() && std::chrono::steady_clock::now() < until) {
      Http::Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return req.Done();
  }

  TinyServer Server;
};

TEST_F(HttpTest, SuccessDeliversStatusAndBody) {
  auto req = Http::Get(Server.Url("/hello"), 5);
  ASSERT_TRUE(Finish(*req));
  EXPECT_TRUE(req->Ok()) << req->Error();
  EXPECT_EQ(req->Status(), 200);
  EXPECT_EQ(req->Body(), Hello);
  EXPECT_EQ(req->Error(), "");
  EXPECT_EQ(Http::Active(), 0);
}

TEST_F(HttpTest, AnErrorStatusIsDoneButNotOk) {
  auto req = Http::Get(Server.Url("/missing"), 5);
  ASSERT_TRUE(Finish(*req));
  EXPECT_FALSE(req->Ok());
  EXPECT_EQ(req->Status(), 404);
  EXPECT_EQ(req->Body(), "no such page");
  EXPECT_NE(req->Error().find("404"), std::string::npos) << req->Error();
}

TEST_F(HttpTest, ASilentServerTimesOut) {
  auto req = Http::Get(Server.Url("/silent"), 0.3f);
  ASSERT_TRUE(Finish(*req));
  EXPECT_FALSE(req->Ok());
  EXPECT_EQ(req->Status(), 0);
  EXPECT_TRUE(req->Body().empty());
  EXPECT_NE(req->Error().find("imeout"), std::string::npos) << req->Error();
  EXPECT_EQ(Http::Active(), 0);
}

TEST_F(HttpTest, RefusedAddressesFailAtOnce) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "", "javascript:1",
                          "dict://127.0.0.1:11211/stat"}) {
    auto req = Http::Get(url, 5);
    EXPECT_TRUE(req->Done()) << url;  // without a single Poll
    EXPECT_FALSE(req->Ok()) << url;
    EXPECT_FALSE(req->Error().empty()) << url;
    EXPECT_TRUE(req->Body().empty()) << url;
  }
  EXPECT_EQ(Http::Active(), 0);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToWebAddressesAndOnlyAFew) {
  struct Case {
    const char* path;
    bool ok;
  };
  for (const Case& c : {Case{"/moved", true}, Case{"/to-file", false}, Case{"/loop", false}}) {
    auto req = Http::Get(Server.Url(c.path), 5);
    ASSERT_TRUE(Finish(*req)) << c.path;
    EXPECT_EQ(req->Ok(), c.ok) << c.path << ": " << req->Error();
    if (c.ok)
      EXPECT_EQ(req->Body(), Hello);
    else
      EXPECT_EQ(req->Body().find("root:"), std::string::npos);
  }
}

TEST_F(HttpTest, AnOversizedBodyIsAFailure) {
  for (const char* path : {"/big", "/big-chunked"}) {
    auto req = Http::Get(Server.Url(path), 5);
    ASSERT_TRUE(Finish(*req)) << path;
    EXPECT_FALSE(req->Ok()) << path;
    EXPECT_TRUE(req->Body().empty()) << path;
    EXPECT_NE(req->Error().find("larger"), std::string::npos) << path << ": " << req->Error();
  }
}

TEST_F(HttpTest, DroppingARunningRequestCancelsIt) {
  auto req = Http::Get(Server.Url("/silent"), 10);
  for (int i = 0; i < 5; ++i) Http::Poll();
  EXPECT_EQ(Http::Active(), 1);
  req.reset();
  EXPECT_EQ(Http::Active(), 0);
  Http::Poll();  // nothing may still point at the dropped request
  auto next = Http::Get(Server.Url("/hello"), 5);
  ASSERT_TRUE(Finish(*next));
  EXPECT_TRUE(next->Ok()) << next->Error();
}

TEST_F(HttpTest, ShutdownCancelsWhatIsRunningAndGetStartsAgain) {
  auto req = Http::Get(Server.Url("/silent"), 10);
  Http::Poll();
  Http::Shutdown();
  EXPECT_TRUE(req->Done());
  EXPECT_FALSE(req->Ok());
  EXPECT_NE(req->Error().find("cancel"), std::string::npos) << req->Error();
  auto next = Http::Get(Server.Url("/hello"), 5);
  ASSERT_TRUE(Finish(*next));
  EXPECT_EQ(next->Body(), Hello);
}

}  // namespace
}  // namespace sb
