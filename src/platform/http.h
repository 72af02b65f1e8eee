// Background HTTP GET requests (the update check), polled once per frame.
//
// Contract:
// - Http::Get() starts a request and returns at once; the host calls Http::Poll()
//   every frame, which moves every transfer along without blocking (names are
//   resolved off the thread by the HTTP library) and finishes those that are done.
//   No thread of ours is involved; results appear on the logic thread inside Poll().
// - A request is Done() once it succeeded, failed, timed out or was cancelled. Ok()
//   means the transfer completed with a status of 200-299. Status() is the last HTTP
//   status (0 when no response came); Body() is the response body: complete for any
//   status that arrived, empty after a transport failure (never a torn body). Error()
//   is empty when Ok(), else a short English reason for the log.
// - Safety: the first address and every redirect obey one rule, checked before any
//   connection is made: https://, or plain http:// only to this machine (localhost,
//   127.0.0.0/8, [::1]); a request made over https:// is redirected only to https://,
//   so it never drops to plain HTTP. A refused first address fails at once, already Done
//   when Get returns; a refused redirect fails the request with an Error() that says so
//   and an empty Body(). At most MaxRedirects redirects; certificates and host names are
//   always verified; a body above the request's byte limit (MaxBodyBytes, or less when
//   the caller asks for less) aborts the transfer as a failure; the time-out covers the
//   whole request, every redirect and connection included (a non-positive or non-finite
//   one means the default).
// - Dropping the last shared_ptr of a running request cancels it then and there.
//   Shutdown() cancels everything still running (their Error() says so) and releases
//   the library; a later Get() starts it again.
// - Left out: methods other than GET, request headers or bodies, cookies, streaming,
//   progress, retries (the caller asks again).
#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace sb {

class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool Done() const { return _done; }
  bool Ok() const { return _ok; }
  int Status() const { return _status; }
  const std::string& Body() const { return _body; }
  const std::string& Error() const { return _error; }
  const std::string& Url() const { return _url; }

 private:
  friend class Http;
  struct Passkey {};

 public:
  // Public for make_shared, yet only Http can call it: requests come from Http::Get.
  HttpRequest(Passkey, std::string url) : _url(std::move(url)) {}

 private:
  void Fail(std::string why);
  void Finish(int curlCode);
  void Follow(const std::string& to);
  void Detach();
  static size_t OnData(char* data, size_t size, size_t count, void* self);

  std::string _url;
  std::string _body;
  std::string _error;
  void* _easy = nullptr;  // the library's handle while the transfer runs
  // When the whole request times out, every redirect included.
  std::chrono::steady_clock::time_point _deadline;
  int _status = 0;
  int _redirects = 0;    // followed so far
  bool _secure = false;  // made over https: redirects stay there
  bool _done = false;
  bool _ok = false;
  bool _tooLarge = false;
  size_t _maxBytes = 0;  // the body limit of this request
  char _detail[256] = {};  // the library's own error text
};

class Http {
 public:
  static constexpr size_t MaxBodyBytes = 1 << 20;
  static constexpr int MaxRedirects = 5;
  static constexpr float DefaultTimeoutSeconds = 10;

  // Starts a GET; the result is never null. maxBytes limits the body (0 or anything
  // above MaxBodyBytes means MaxBodyBytes).
  static std::shared_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds = DefaultTimeoutSeconds,
                                          size_t maxBytes = MaxBodyBytes);
  // Why `url` may not be fetched, empty when it may (the rule above); `secure` for a
  // redirect of a request made over https.
  static std::string Refusal(const std::string& url, bool secure = false);
  // Advances every transfer without blocking; called by the host once per frame.
  static void Poll();
  // Requests still running.
  static int Active();
  // Cancels what is running and releases the library.
  static void Shutdown();
};

}  // namespace sb
