// The game's only network code: one request at a time to one web host over
// HTTPS (the peer's certificate and name checked, no redirect followed, every
// wait bounded), and the update server's requests built on it.
#pragma once

#include <string>

class SIM_Internet {
 public:
  // Made on the main thread before any worker job: it sets libcurl up.
  SIM_Internet();
  virtual ~SIM_Internet();
  SIM_Internet(const SIM_Internet&) = delete;
  SIM_Internet& operator=(const SIM_Internet&) = delete;

  // The host ("name" or "name:port") that requests go to; no connection yet.
  bool OpenLink(const std::string& host);
  void CloseLink();
  // Fetches https://host/path into `local`. The body goes to a temporary
  // file beside it that becomes `local` only after a complete 2xx answer;
  // otherwise nothing is left. With `overwrite` false an existing `local`
  // refuses the request before any network traffic.
  bool DownloadFile(const std::string& path, const std::string& local, bool overwrite);
  void SetCallback(void (*callback)(const char*, float));
  // A request without body: true when the server answered anything but 404.
  bool FileExists(const std::string& path);
  // POSTs the bytes; true on a 2xx answer.
  bool CopyFileToServer(const std::string& path, const char* bytes, int size);

  // The certificate authorities trusted (a PEM file); empty: the system's.
  void SetCertificateFile(const std::string& path) { certificateFile_ = path; }
  // Seconds to connect, seconds below 1 byte/s before a transfer is given
  // up, and seconds a whole request may take.
  void SetTimeouts(long connect, long stalled, long total);

  // The text with every byte but letters, digits and "-._~" written as %XX,
  // fit for any part of a path or a query.
  static std::string Escape(const std::string& text);

  // Makes a running request fail at its next progress call and every later
  // one fail at once: the game is quitting. Any thread may call it.
  static void StopAll();
  // Lets requests run again (a new start of the shell, or a test).
  static void AllowRequests();

 private:
  void* Prepare(const std::string& path);
  bool Perform(long* status);
  void Finish();

  void* handle_ = nullptr;  // the request in progress
  std::string host_;
  std::string certificateFile_;
  long connectTimeout_ = 10;
  long stalledTimeout_ = 30;
  long totalTimeout_ = 120;
  void (*callback_)(const char*, float) = nullptr;  // kept, never called
};

// Created on first use; ReleaseInternet ends it on the exit path.
SIM_Internet* GetInternet();
void ReleaseInternet();

class SIM_Server {
 public:
  static constexpr const char* kFailedCheck = "error checking for update";

  void OpenConnection();
  void CloseConnection();
  // A fresh "webdebug/tmpNNN.html" name, any old file of that name deleted.
  void ChooseTempFileName();
  // The answer's file name ("" for none, kFailedCheck when the server could
  // not be asked).
  std::string CheckUpdate(float version);
  // Fetches the patch script and its signature "<name>.sig" into the
  // patches folder; true when both arrived. A name that is not a bare
  // "*.sh" file name, or a script already there, is refused unasked.
  bool DownloadUpdate(std::string name);
  // Fetches the path into a temporary answer file that stays; the result
  // is not looked at.
  void PostURL(std::string path);
  // Reads the current answer file (deleting it when asked): the second
  // field of the last line holding "message".
  std::string GetMessageFromFilename(bool deleteFile);

  const std::string& TempFileName() const { return tempFile_; }

 private:
  std::string tempFile_;
};

SIM_Server* SIM_GetServer();
