/*
 * Runs HTTP GET transfers on libcurl's multi interface without a thread of its own. Get checks the
 * address, sets up a handle and registers the request; Poll then drives the transfers, during
 * which OnData collects the body, and passes finished ones to Finish. Failures outside a finished
 * transfer go through Fail, and both endings use Detach to give the handle back. The library state
 * is shared by all requests, is created by the first accepted Get and lasts until Shutdown.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/os.h"

namespace sb {

// The library writes its error text straight into _detail and assumes CURL_ERROR_SIZE bytes there.
static_assert(CURL_ERROR_SIZE <= 256, "HttpRequest::_detail must hold the library's error text");

namespace {

// Running holds plain pointers that own nothing; Detach takes a request out before its memory goes
// away.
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

// Starts the library on first use and again after Shutdown has cleared both fields. Returns null
// when either step fails, which Get turns into a failed request.
CURLM* Multi() {
  Library& lib = Lib();
  if (!lib.GlobalReady) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    lib.GlobalReady = true;
  }
  if (!lib.Multi) lib.Multi = curl_multi_init();
  return lib.Multi;
}

}  // namespace

HttpRequest::~HttpRequest() { Detach(); }

// Safe to call repeatedly, since a null _easy means there is nothing left to release. The handle
// leaves the multi handle before it is freed, as libcurl requires.
void HttpRequest::Detach() {
  if (!_easy) return;
  Library& lib = Lib();
  if (lib.Multi) curl_multi_remove_handle(lib.Multi, _easy);
  curl_easy_cleanup(_easy);
  _easy = nullptr;
  auto it = std::find(lib.Running.begin(), lib.Running.end(), this);
  if (it != lib.Running.end()) lib.Running.erase(it);
}

void HttpRequest::Fail(std::string why) {
  Detach();
  _body.clear();
  _error = std::move(why);
  _ok = false;
  _done = true;
}

// The status must be read before Detach, which frees the handle it comes from.
void HttpRequest::Finish(int curlCode) {
  auto code = CURLcode(curlCode);
  long status = 0;
  curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
  _status = int(status);
  Detach();
  _done = true;
  // Tested ahead of the general error case because an abort from OnData arrives as a write error,
  // which would hide the real reason.
  if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    _body.clear();
    _error = "response larger than " + std::to_string(_maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    _body.clear();
    _error = curl_easy_strerror(code);
    if (_detail[0]) _error += std::string(": ") + _detail;
  } else if (_status < 200 || _status > 299) {
    // The body is kept here, so the caller can still read what a 404 page said.
    _error = "HTTP status " + std::to_string(_status);
  } else {
    _ok = true;
  }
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
  if (!Os::IsWebUrl(url)) {
    req->Fail("refused address: only http:// and https:// are fetched");
    return req;
  }
  CURLM* multi = Multi();
  CURL* easy = multi ? curl_easy_init() : nullptr;
  if (!easy) {
    req->Fail("the HTTP library could not start");
    return req;
  }
  // Written as a negated comparison so that NaN, which compares false with everything, also gets
  // the default.
  if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) timeoutSeconds = DefaultTimeoutSeconds;
  // At least 1 ms, because libcurl reads 0 as no time-out: 0.0002 s would otherwise round to 0.
  long timeoutMs = std::max(1L, std::lround(double(timeoutSeconds) * 1000.0));

  req->_easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Lets Poll find the request again from the bare handle.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, req.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, req->_detail);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, req.get());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure request stays secure: a redirect may not take it to plain HTTP.
  const bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                        return std::tolower(static_cast<unsigned char>(a)) == b;
                      });
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(MaxRedirects));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Stops a reply whose announced length is over the limit before its body is downloaded.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(req->_maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever the library can decode
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Soakbill");
  // Signals would reach the game's own handlers; time-outs are kept by the multi loop.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    // Fail also frees the handle, since _easy is already set.
    req->Fail("the HTTP library refused the request");
    return req;
  }
  // Registered only once the transfer was accepted, so Active does not count requests that failed
  // to start.
  Lib().Running.push_back(req.get());
  return req;
}

void Http::Poll() {
  Library& lib = Lib();
  if (lib.Running.empty() || !lib.Multi) return;
  int stillRunning = 0;
  curl_multi_perform(lib.Multi, &stillRunning);
  int queued = 0;
  // One perform call can complete several transfers, so the queue is drained fully.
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
  // The order matters: the loop above has released the single handles, then the multi handle goes,
  // and the global cleanup comes last.
  if (lib.Multi) curl_multi_cleanup(lib.Multi);
  lib.Multi = nullptr;
  if (lib.GlobalReady) curl_global_cleanup();
  lib.GlobalReady = false;
}

}  // namespace sb
