/*
 * Makes real requests to a small server on this machine and checks what the caller gets back:
 * body, status, error text and the count of active requests. A test calls Http::Get with one of
 * the server's paths, and Finish then calls Http::Poll until the request is done. On the other
 * side Answer picks the reply, taking the fixed ones from Canned and writing the slow or endless
 * ones itself. The rule on which addresses may be fetched is also tested alone through
 * Http::Refusal, without a request.
 */
#include "platform/http.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "loopback_server.h"
#include "test_context.h"

namespace sb {

namespace {

// Text outside ASCII, so comparing it also shows that the body's bytes arrive unchanged.
const std::string Hello = "안녕, 오리 소방대";

// The canned answers of the test server.
std::string Canned(const LoopbackServer& s, const std::string& path) {
  if (path == "/hello") return LoopbackServer::Response("200 OK", Hello);
  if (path == "/missing") return LoopbackServer::Response("404 Not Found", "no such page");
  if (path == "/moved") return LoopbackServer::Redirect(s.Url("/hello"));
  if (path == "/to-file") return LoopbackServer::Redirect("file:///etc/passwd");
  if (path == "/relative") return LoopbackServer::Redirect("/hello");
  // Plain http away from this machine (192.0.2.0/24 is kept for documentation).
  if (path == "/away") return LoopbackServer::Redirect("http://192.0.2.1/hello");
  if (path == "/away-by-name") return LoopbackServer::Redirect("http://updates.example.com/hello");
  if (path == "/away-behind-user") return LoopbackServer::Redirect("http://127.0.0.1@192.0.2.1/hello");
  // Leads back to itself without end, so only a limit on the number of redirects can finish the
  // request.
  if (path == "/loop") return LoopbackServer::Redirect(s.Url("/loop"));
  if (path == "/big") return LoopbackServer::Response("200 OK", std::string(2 << 20, 'x'));
  if (path == "/small") return LoopbackServer::Response("200 OK", std::string(5000, 's'));
  // An empty string means there is no fixed reply, and Answer goes on to the paths it handles
  // itself.
  return {};
}

void Answer(LoopbackServer& s, int conn, const std::string& path) {
  if (std::string canned = Canned(s, path); !canned.empty()) {
    LoopbackServer::Send(conn, canned);
    return;
  }
  if (path == "/big-chunked") {
    // No length up front: only counting the bytes as they come can stop this one.
    if (!LoopbackServer::Send(conn, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"))
      return;
    // The size line is hexadecimal: 10000 is 65536 bytes, the same as 0x10000, and must match the
    // data that follows.
    std::string chunk = "10000\r\n" + std::string(0x10000, 'y') + "\r\n";
    // Up to 40 chunks, 2,621,440 bytes in all. A failed send means the client has hung up, which
    // is how this should end once the limit is passed.
    for (int i = 0; i < 40 && !s.Stopping(); ++i)
      if (!LoopbackServer::Send(conn, chunk)) return;
    // A chunk of size zero ends the body.
    LoopbackServer::Send(conn, "0\r\n\r\n");
    return;
  }
  if (path == "/silent") {
    // Leaves the connection without a reply; returning here keeps the 500 below from being sent.
    s.Hold(conn);
    return;
  }
  // An unknown path is answered rather than left hanging, so a mistyped one fails quickly and
  // names itself in the body.
  LoopbackServer::Send(conn, LoopbackServer::Response("500 Internal Server Error", "unexpected path " + path));
}

class HttpTest : public TestContext {
 protected:
  // Runs once, before the first test of the suite and so before its first request. Both spellings
  // are set because programs differ in which one they read.
  static void SetUpTestSuite() {
    // A proxy from the environment would take requests for 127.0.0.1 elsewhere.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  }
  // Polls the way the host does, frame after frame, until the request is done.
  static bool Finish(const HttpRequest& req, double seconds = 10) {
    // The default of 10 seconds is longer than the 5 most tests give their request, so the
    // request's own timeout comes first. A steady clock is not moved by changes to the system
    // time.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!req.Done() && std::chrono::steady_clock::now() < until) {
      Http::Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // False when time ran out first, which lets the tests stop with a failure instead of hanging.
    return req.Done();
  }

  // The test framework builds a new fixture for each test, so each one has a server of its own.
  LoopbackServer Server{Answer};
};

TEST_F(HttpTest, SuccessDeliversStatusAndBody) {
  auto req = Http::Get(Server.Url("/hello"), 5);
  ASSERT_TRUE(Finish(*req));
  EXPECT_TRUE(req->Ok()) << req->Error();
  EXPECT_EQ(req->Status(), 200);
  EXPECT_EQ(req->Body(), Hello);
  EXPECT_EQ(req->Error(), "");
  // The request object still exists here, so a finished request no longer counts as active even
  // while it is held.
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
  // No response line ever came, so there is no status to report.
  EXPECT_EQ(req->Status(), 0);
  EXPECT_TRUE(req->Body().empty());
  // Leaves out the first letter so that either case of it matches.
  EXPECT_NE(req->Error().find("imeout"), std::string::npos) << req->Error();
  EXPECT_EQ(Http::Active(), 0);
}

TEST_F(HttpTest, RefusedAddressesFailAtOnce) {
  for (const char* url :
       {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "", "javascript:1",
        "dict://127.0.0.1:11211/stat", "http://192.0.2.1/", "http://127.0.0.1@192.0.2.1/"}) {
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
    const char* error;  // a part of Error(); empty when the request succeeds
  };
  const Case cases[] = {
      {"/moved", ""},
      {"/relative", ""},
      {"/to-file", "refused redirect: only http"},
      {"/loop", "redirects"},
      {"/away", "refused redirect: plain http only to this machine"},
      {"/away-by-name", "refused redirect: plain http only to this machine"},
      {"/away-behind-user", "refused redirect: plain http only to this machine"},
  };
  for (const Case& c : cases) {
    auto req = Http::Get(Server.Url(c.path), 5);
    ASSERT_TRUE(Finish(*req)) << c.path;
    // True when the expected error is the empty string, whose first character is the terminator.
    const bool ok = !*c.error;
    EXPECT_EQ(req->Ok(), ok) << c.path << ": " << req->Error();
    if (ok) {
      EXPECT_EQ(req->Body(), Hello);
    } else {
      // A refused redirect must not hand over anything as a body, not even that of the redirect
      // reply itself.
      EXPECT_TRUE(req->Body().empty()) << c.path;
      EXPECT_NE(req->Error().find(c.error), std::string::npos) << c.path << ": " << req->Error();
    }
  }
  EXPECT_EQ(Http::Active(), 0);
}

// The rule every address of a request obeys, the first and each redirect; `secure` is
// set for a redirect of a request made over https, which no test server here can make.
TEST(HttpRefusal, HttpsOrPlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool secure;
    bool fetched;
  };
  const Case cases[] = {
      {"https://releases.example.com/v", false, true},
      {"HTTPS://releases.example.com/v", true, true},
      {"http://127.0.0.1:8000/v", false, true},
      {"http://127.200.3.4/v", false, true},
      {"http://LocalHost:9/v", false, true},
      {"http://[::1]:8080/v", false, true},
      {"http://127.0.0.1:8000/v", true, false},  // down from https, even to this machine
      {"http://192.0.2.1/v", false, false},
      {"HTTP://releases.example.com/v", false, false},
      {"http://127.0.0.1.example.com/v", false, false},
      {"http://localhost.example.com/v", false, false},
      {"http://127.0.0.1:80@example.com/v", false, false},
      {"http://[::2]/v", false, false},
      {"http://128.0.0.1/v", false, false},
      {"ftp://127.0.0.1/v", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Http::Refusal(c.url, c.secure).empty(), c.fetched) << c.url << " " << c.secure;
}

TEST_F(HttpTest, AnOversizedBodyIsAFailure) {
  // The library's own limit, and a smaller one asked for by the caller.
  struct Case {
    const char* path;
    size_t limit;
    bool ok;
  };
  // A limit of 0 leaves only the library's own. The 5000 bytes of /small fail at 4096 but pass at
  // exactly 5000, so the limit itself is still allowed.
  for (const Case& c : {Case{"/big", 0, false}, Case{"/big-chunked", 0, false}, Case{"/small", 4096, false},
                        Case{"/small", 5000, true}, Case{"/small", Http::MaxBodyBytes * 4, true}}) {
    auto req = Http::Get(Server.Url(c.path), 5, c.limit);
    ASSERT_TRUE(Finish(*req)) << c.path;
    EXPECT_EQ(req->Ok(), c.ok) << c.path << " " << c.limit << ": " << req->Error();
    if (c.ok) {
      EXPECT_EQ(req->Body().size(), 5000u);
    } else {
      // The part received before the limit was passed is thrown away, so a caller cannot take it
      // for a whole answer.
      EXPECT_TRUE(req->Body().empty()) << c.path;
      EXPECT_NE(req->Error().find("larger"), std::string::npos) << c.path << ": " << req->Error();
    }
  }
}

TEST_F(HttpTest, DroppingARunningRequestCancelsIt) {
  // The long timeout keeps the request from ending by itself before it is dropped.
  auto req = Http::Get(Server.Url("/silent"), 10);
  for (int i = 0; i < 5; ++i) Http::Poll();
  EXPECT_EQ(Http::Active(), 1);
  // Letting go of the request is the cancel: the count falls at once, without another Poll.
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
  // The caller still holds the request, so shutdown has to finish it with an error; otherwise code
  // waiting on Done() would wait forever.
  EXPECT_TRUE(req->Done());
  EXPECT_FALSE(req->Ok());
  EXPECT_NE(req->Error().find("cancel"), std::string::npos) << req->Error();
  // No call to start the library again comes first: Get does that on its own after a shutdown.
  auto next = Http::Get(Server.Url("/hello"), 5);
  ASSERT_TRUE(Finish(*next));
  EXPECT_EQ(next->Body(), Hello);
}

}  // namespace
}  // namespace sb
