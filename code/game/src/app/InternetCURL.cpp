/*
 * Runs blocking HTTPS requests through libcurl and builds the update check and patch download on
 * top of them. A request goes through Prepare, which makes a handle from the stored host,
 * certificate file and timeouts, then the caller's own options, then Perform and lastly Finish.
 * OpenLink has to come first, because the host it stores goes into each URL. One stop flag, shared
 * by all requests, is read before a transfer starts and during its progress calls. The server half
 * passes its answers through a temporary file: DownloadFile fills it and GetMessageFromFilename
 * reads it back.
 */
#include "InternetCURL.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "APP_Game.h"
#include "CSV.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GRandom.h"
#include "GSettings.h"
#include "PlatformUtils.h"

namespace {

// Atomic because StopAll may set it from one thread while a transfer polls it on another.
std::atomic<bool> gStopped{false};
std::unique_ptr<SIM_Internet> gInternet;
std::unique_ptr<SIM_Server> gServer;

// libcurl passes a size of 1, so the item count fwrite returns is also the byte count. A short
// write, as on a full disk, returns less than was offered and makes libcurl fail the transfer.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

// Claims the whole block as consumed. With no write function set, libcurl would print the body to
// standard output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// A nonzero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
int CheckStop(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return gStopped.load() ? 1 : 0;
}

}  // namespace

SIM_Internet::SIM_Internet() { curl_global_init(CURL_GLOBAL_ALL); }

SIM_Internet::~SIM_Internet() {
  // The handle has to go before the global cleanup below.
  CloseLink();
  curl_global_cleanup();
}

bool SIM_Internet::OpenLink(const std::string& host) {
  host_ = host;
  return true;
}

void SIM_Internet::CloseLink() {
  host_.clear();
  Finish();
}

void SIM_Internet::SetCallback(void (*callback)(const char*, float)) { callback_ = callback; }

void SIM_Internet::SetTimeouts(long connect, long stalled, long total) {
  connectTimeout_ = connect;
  stalledTimeout_ = stalled;
  totalTimeout_ = total;
}

std::string SIM_Internet::Escape(const std::string& text) {
  // The result belongs to libcurl and goes back through curl_free, which accepts null. "a b.sh"
  // becomes "a%20b.sh"; a "/" becomes "%2F", so escape single path parts, not whole paths.
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  curl_free(escaped);
  return result;
}

void SIM_Internet::StopAll() { gStopped = true; }
void SIM_Internet::AllowRequests() { gStopped = false; }

// A fresh handle for https://host/path with every safeguard set.
void* SIM_Internet::Prepare(const std::string& path) {
  // Drops a handle left from an earlier request, so handle_ never holds more than one.
  Finish();
  CURL* curl = curl_easy_init();
  // Stored even when null: callers then skip their options, and Perform reports the failure for
  // them.
  handle_ = curl;
  if (!curl) return nullptr;
  std::string url = "https://" + host_ + "/" + path;
  // libcurl copies string options, so the local url may end with this function.
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A 3xx answer is therefore final: DownloadFile rejects it, while FileExists counts it as
  // present.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!certificateFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificateFile_.c_str());
  // Keeps libcurl from using signals for its timeouts, which would not suit requests run on worker
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout_);
  // Works with the next option: with the default of 30, a transfer slower than 1 byte/s for 30
  // seconds fails.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stalledTimeout_);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout_);
  // Progress calls are off by default; without this CheckStop would never run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
  return curl;
}

// Runs the prepared request; true with the answer's status when one came.
bool SIM_Internet::Perform(long* status) {
  *status = 0;
  CURL* curl = static_cast<CURL*>(handle_);
  if (!curl) {
    GetDebug()->Debug("IERROR: %s", "Failed performing network request");
    return false;
  }
  // A stop requested beforehand fails here without opening a connection.
  CURLcode result = gStopped.load() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(curl);
  // An HTTP error such as 404 still counts as CURLE_OK, so callers must judge the status
  // themselves.
  if (result != CURLE_OK) {
    GetDebug()->Debug("IERROR: [%s] %s", curl_easy_strerror(result),
                      "Failed performing network request");
    return false;
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, status);
  return true;
}

// Harmless to repeat, since the handle is nulled once freed.
void SIM_Internet::Finish() {
  if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
  handle_ = nullptr;
}

bool SIM_Internet::DownloadFile(const std::string& path, const std::string& local, bool overwrite) {
  if (!overwrite && GFile::FileExists(local)) {
    std::string warning = "local copy found: " + local;
    GetDebug()->Debug("IWARNING:  %s", warning.c_str());
    return false;
  }
  GetDebug()->Debug("SIM_Internet::DownloadFile(%s)", local.c_str());
  // Beside the target, so the rename below stays within one folder and a half-written body never
  // carries the final name.
  std::string partial = local + ".download";
  FILE* file = PlatformUtils::OpenFile(partial, "wb");
  if (!file) {
    GetDebug()->Debug("IERROR: %s", "Failed writing local web copy");
    return false;
  }
  bool ok = false;
  long status = 0;
  if (CURL* curl = static_cast<CURL*>(Prepare(path))) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  }
  ok = Perform(&status) && status >= 200 && status <= 299;
  // Closed whatever the outcome, and before the rename: buffered bytes may reach the disk only
  // now, so a write error can first show here.
  bool written = std::fclose(file) == 0;
  if (ok && !written) GetDebug()->Debug("IERROR: %s", "Failed writing local web copy");
  ok = ok && written;
  if (ok && std::rename(partial.c_str(), local.c_str()) != 0) {
    GetDebug()->Debug("IERROR: %s", "Failed writing local web copy");
    ok = false;
  }
  if (!ok) std::remove(partial.c_str());
  GetDebug()->Debug("SIM_Internet::DownloadFile ends");
  Finish();
  return ok;
}

bool SIM_Internet::FileExists(const std::string& path) {
  long status = 0;
  if (CURL* curl = static_cast<CURL*>(Prepare(path))) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  bool answered = Perform(&status);
  Finish();
  // A 200, a 301 or a 500 gives true; a 404 or no answer at all gives false.
  return answered && status != 404;
}

bool SIM_Internet::CopyFileToServer(const std::string& path, const char* bytes, int size) {
  long status = 0;
  if (CURL* curl = static_cast<CURL*>(Prepare(path))) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl would take -1 as "measure the string", so a negative size is sent as 0.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(size < 0 ? 0 : size));
    // Not copied by libcurl: the bytes must stay valid until Perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, bytes);
  }
  bool ok = Perform(&status) && status >= 200 && status <= 299;
  Finish();
  return ok;
}

SIM_Internet* GetInternet() {
  if (!gInternet) gInternet = std::make_unique<SIM_Internet>();
  return gInternet.get();
}

// Pointers handed out earlier dangle after this; a later GetInternet makes a new object with no
// host and default timeouts.
void ReleaseInternet() { gInternet.reset(); }

// ---------------------------------------------------------------------------

void SIM_Server::OpenConnection() { GetInternet()->OpenLink(GetSettings()->UpdateHost()); }

void SIM_Server::CloseConnection() { GetInternet()->CloseLink(); }

// A scratch file's name draws nothing the game draws: the update check may
// run while a game is in memory.
void SIM_Server::ChooseTempFileName() {
  char name[256];
  std::snprintf(name, sizeof name, "%s/tmp%d%d%d.html", GetGame()->WebDebugFolder.c_str(),
                GRandom::PresentationChoice(9), GRandom::PresentationChoice(9),
                GRandom::PresentationChoice(9));
  tempFile_ = name;
  GFile::Delete(tempFile_);
}

std::string SIM_Server::CheckUpdate(float version) {
  ChooseTempFileName();
  const std::string& install = GetGame()->InstallFolder;
  const char* language = "english";
  // French is tested first, so it wins when both marker files exist.
  if (GFile::FileExists(install + "/data/french.id")) {
    language = "french";
  } else if (GFile::FileExists(install + "/data/german.id")) {
    language = "german";
  }
  char path[2048];
  std::snprintf(path, sizeof path,
                "velmorant3/server/check_update.php?&current_version=%f&platform=%s&lang=%s",
                static_cast<double>(version), "linux", language);
  // %f writes six decimals, so version 1.5 is sent as "1.500000".
  if (!GetInternet()->DownloadFile(path, tempFile_, true)) return kFailedCheck;
  return GetMessageFromFilename(true);
}

std::string SIM_Server::GetMessageFromFilename(bool deleteFile) {
  FILE* file = PlatformUtils::OpenFile(tempFile_, "rt");
  if (!file) {
    // The worker shows no box: the error log has it.
    GetDebug()->Error("SIM_SERVER: Failed to open script response at: %s", tempFile_.c_str());
    return "";
  }
  std::string answer;
  char line[2048];
  while (std::fgets(line, sizeof line, file)) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    GetDebug()->DebugOut(text.c_str());
    // Each matching line replaces the answer before it, so the last one wins. The trimmed copy
    // above serves the log only.
    if (!std::strstr(line, "message")) continue;
    CSV fields;
    fields.Initialise(line, ',');
    fields.SkipNextToken();
    answer = fields.GetNextString();
  }
  std::fclose(file);
  if (deleteFile) GFile::Delete(tempFile_);
  return answer;
}

bool SIM_Server::DownloadUpdate(std::string name) {
  const std::string& folder = GetGame()->PatchFolder;
  // "a.sh" passes; ".sh" is too short and "../a.sh" holds a slash. The existence test below runs
  // only for a name that passed.
  bool bare = !name.empty() && name.find('/') == std::string::npos &&
              name.find('\\') == std::string::npos && name != "." && name != ".." &&
              name.size() > 3 && name.compare(name.size() - 3, 3, ".sh") == 0;
  std::string script = folder + "/" + name;
  if (!bare || GFile::FileExists(script)) {
    GetDebug()->Debug("IWARNING:  %s", ("patch refused: " + name).c_str());
    return false;
  }
  std::string remote = "velmorant3/server/patches/" + SIM_Internet::Escape(name);
  std::string signature = script + ".sig";
  SIM_Internet* internet = GetInternet();
  // The signature first, the script last: a script present means both came.
  if (!internet->DownloadFile(remote + ".sig", signature, true)) return false;
  if (!internet->DownloadFile(remote, script, false)) {
    // Without its script the signature must not stay behind.
    GFile::Delete(signature);
    return false;
  }
  return true;
}

void SIM_Server::PostURL(std::string path) {
  ChooseTempFileName();
  // The path is sent as given, so callers escape its parts beforehand.
  GetInternet()->DownloadFile(path, tempFile_, true);
}

SIM_Server* SIM_GetServer() {
  if (!gServer) gServer = std::make_unique<SIM_Server>();
  return gServer.get();
}
