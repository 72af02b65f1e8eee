/*
 * Runs GET transfers on one shared libcurl multi handle, advanced from whatever thread calls Poll;
 * there is no locking, so calls must share that thread. Get vets the address, sets up an easy
 * handle and lists the request. Poll then hands completed transfers to Finish, which settles the
 * request or passes it to Follow for another hop on the same handle. Settling goes through Detach,
 * so a settled request holds no library resource. The list owns nothing: callers' shared_ptrs keep
 * requests alive, and the destructor unlists them.
 */
#include "platform/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/os.h"

namespace sb {

static_assert(CURL_ERROR_SIZE <= 256, "HttpRequest::_detail must hold the library's error text");

namespace {

struct Library {
  bool GlobalReady = false;
  CURLM* Multi = nullptr;
  std::vector<HttpRequest*> Running;
};

// Never destroyed: a request kept in some static may die after this file's statics.
Library& Lib() {
  static Library* lib = new Library;
  return *lib;
}

// Starts the library on first use and again after Shutdown, which resets both fields. Returns null
// on failure, and the next call tries again.
CURLM* Multi() {
  Library& lib = Lib();
  if (!lib.GlobalReady) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    lib.GlobalReady = true;
  }
  if (!lib.Multi) lib.Multi = curl_multi_init();
  return lib.Multi;
}

// A host as the library reads it from a URL ("[::1]" keeps its brackets) names this machine.
bool IsLoopbackHost(const std::string& host) {
  // "[::1]" has five characters, so substr(1, 3) yields "::1" for inet_pton, which takes no
  // brackets.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr v6{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&v6);
  }
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> 24 == 127;
  // The library answers this name itself, with loopback addresses only.
  return strcasecmp(host.c_str(), "localhost") == 0;
}

}  // namespace

HttpRequest::~HttpRequest() { Detach(); }

// Harmless to repeat, so the destructor can follow Finish or Fail. The handle leaves the multi
// before it is freed, as libcurl requires. The request may not be listed yet, when Get fails at
// adding the handle.
void HttpRequest::Detach() {
  if (!_easy) return;
  Library& lib = Lib();
  if (lib.Multi) curl_multi_remove_handle(lib.Multi, _easy);
  curl_easy_cleanup(_easy);
  _easy = nullptr;
  auto it = std::find(lib.Running.begin(), lib.Running.end(), this);
  if (it != lib.Running.end()) lib.Running.erase(it);
}

// Leaves _status alone, so a refused redirect still reports its 3xx code.
void HttpRequest::Fail(std::string why) {
  Detach();
  _body.clear();
  _error = std::move(why);
  _ok = false;
  _done = true;
}

void HttpRequest::Finish(int curlCode) {
  auto code = CURLcode(curlCode);
  long status = 0;
  // Must be read before Detach frees the handle.
  curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
  _status = int(status);
  // Redirects are followed here rather than by the library, so each is checked first.
  char* location = nullptr;
  if (code == CURLE_OK && _status >= 300 && _status <= 399 &&
      curl_easy_getinfo(_easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
    Follow(location);  // a copy: the text belongs to the handle
    return;
  }
  Detach();
  _done = true;
  // Tested first because OnData's abort arrives as a general write error, which would hide the
  // real reason.
  if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    _body.clear();
    _error = "response larger than " + std::to_string(_maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    _body.clear();
    _error = curl_easy_strerror(code);
    if (_detail[0]) _error += std::string(": ") + _detail;
  } else if (_status < 200 || _status > 299) {
    // The body stays: a 404 fails with "HTTP status 404" but its page can still be read.
    _error = "HTTP status " + std::to_string(_status);
  } else {
    _ok = true;
  }
}

void HttpRequest::Follow(const std::string& to) {
  if (_redirects >= Http::MaxRedirects) return Fail(curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
  if (std::string why = Http::Refusal(to, _secure); !why.empty()) return Fail("refused redirect: " + why);
  // Rounded up so that 0.4 ms left becomes 1, not 0: libcurl takes a zero time-out as no limit.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(_deadline - std::chrono::steady_clock::now()).count();
  if (left <= 0) return Fail(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
  ++_redirects;
  CURLM* multi = Lib().Multi;
  // Taking the handle out and adding it again is what starts a new transfer on it. The request
  // stays in Running throughout.
  curl_multi_remove_handle(multi, _easy);
  _body.clear();  // the redirect's own page
  _detail[0] = '\0';
  curl_easy_setopt(_easy, CURLOPT_URL, to.c_str());
  curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, long(left));
  if (curl_multi_add_handle(multi, _easy) != CURLM_OK) Fail("the HTTP library refused the redirect");
}

size_t HttpRequest::OnData(char* data, size_t size, size_t count, void* self) {
  auto* req = static_cast<HttpRequest*>(self);
  size_t bytes = size * count;
  // Checked per chunk as well, since a chunked or compressed reply announces no length.
  if (req->_body.size() + bytes > req->_maxBytes) {
    req->_tooLarge = true;
    return 0;  // anything short of `bytes` makes the library abort the transfer
  }
  req->_body.append(data, bytes);
  return bytes;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, float timeoutSeconds, size_t maxBytes) {
  auto req = std::make_shared<HttpRequest>(HttpRequest::Passkey{}, url);
  req->_maxBytes = maxBytes > 0 && maxBytes < MaxBodyBytes ? maxBytes : MaxBodyBytes;
  if (std::string why = Refusal(url); !why.empty()) {
    req->Fail("refused address: " + why);
    return req;
  }
  CURLM* multi = Multi();
  CURL* easy = multi ? curl_easy_init() : nullptr;
  if (!easy) {
    req->Fail("the HTTP library could not start");
    return req;
  }
  // The negated comparison also catches NaN.
  if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) timeoutSeconds = DefaultTimeoutSeconds;
  // 0.0001 s would round to 0 ms and switch the time-out off, hence the floor of 1.
  long timeoutMs = std::max(1L, std::lround(double(timeoutSeconds) * 1000.0));

  req->_easy = easy;
  req->_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  req->_secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
                 });
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Poll gets the request back from this raw pointer; it cannot dangle, since the destructor frees
  // the handle.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, req.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, req->_detail);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, req.get());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // see Follow
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Stops a reply whose announced length is over the limit; OnData catches the others.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(req->_maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever the library can decode
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Soakbill");
  // Signals would reach the game's own handlers; time-outs are kept by the multi loop.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    req->Fail("the HTTP library refused the request");
    return req;
  }
  Lib().Running.push_back(req.get());
  return req;
}

std::string Http::Refusal(const std::string& url, bool secure) {
  if (!Os::IsWebUrl(url)) return "only http:// and https:// are fetched";
  // Read with the library's own parser, so the host checked is the host it connects to.
  CURLU* parts = curl_url();
  char* scheme = nullptr;
  char* host = nullptr;
  const bool parsed = parts && curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                      curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  // False when parsing failed, so strcasecmp never sees a null scheme.
  const bool plain = parsed && strcasecmp(scheme, "https") != 0;
  std::string why;
  if (!parsed)
    why = "not a valid address";
  else if (plain && secure)
    why = "a request made over https stays on https";
  else if (plain && !IsLoopbackHost(host))
    why = "plain http only to this machine";
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parts);
  return why;
}

void Http::Poll() {
  Library& lib = Lib();
  if (lib.Running.empty() || !lib.Multi) return;
  int stillRunning = 0;
  curl_multi_perform(lib.Multi, &stillRunning);
  int queued = 0;
  // Finish may free the handle or add it again for a redirect; a followed redirect moves on at a
  // later Poll.
  while (CURLMsg* msg = curl_multi_info_read(lib.Multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The message dies with its handle: copy what is needed before finishing.
    CURL* easy = msg->easy_handle;
    CURLcode code = msg->data.result;
    HttpRequest* req = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &req);
    if (req) req->Finish(code);
  }
}

int Http::Active() { return int(Lib().Running.size()); }

void Http::Shutdown() {
  Library& lib = Lib();
  while (!lib.Running.empty()) lib.Running.back()->Fail("cancelled: the HTTP service shut down");
  // Each Fail above unlisted its request, which ended that loop and left no easy handle in the
  // multi. The global cleanup comes last, after every handle is gone.
  if (lib.Multi) curl_multi_cleanup(lib.Multi);
  lib.Multi = nullptr;
  if (lib.GlobalReady) curl_global_cleanup();
  lib.GlobalReady = false;
}

}  // namespace sb
