// A small web server for the network tests: it listens on 127.0.0.1 at a
// free port, speaks HTTPS with a certificate for 127.0.0.1 made when it
// starts (or plain HTTP when asked), answers from a table of routes and
// records every request it reads.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GSettings.h"

namespace testsupport {

class HttpsTestServer {
 public:
  enum class Behaviour {
    Answer,             // the status line, the headers and the whole body
    StallBeforeHeaders, // reads the request, then sends nothing
    StallMidBody,       // the headers and half the body, then nothing
    Close,              // reads the request and closes without an answer
  };
  struct Route {
    int status = 200;
    std::string body;
    Behaviour behaviour = Behaviour::Answer;
    std::string location;  // sent as "Location" when not empty
  };
  struct Request {
    std::string line;  // "GET /path?query HTTP/1.1"
    std::string body;  // a POST's bytes
  };

  // Plain: no TLS at all. The certificate file is written into `folder`.
  explicit HttpsTestServer(const std::string& folder, bool plain = false);
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  bool ok() const { return listener_ >= 0; }
  int Port() const { return port_; }
  // "127.0.0.1:<port>": the host a client is pointed at.
  std::string Host() const;
  // The PEM file of the server's self-signed certificate.
  const std::string& CertificateFile() const { return certificateFile_; }

  // The answer for a path (the part of the request target before '?');
  // a path without a route is answered 404 "not found".
  void SetRoute(const std::string& path, const Route& route);
  std::vector<Request> Requests() const;
  std::vector<std::string> RequestLines() const;

 private:
  struct Tls;
  void Serve();
  void Handle(int socket);
  bool Stall(int socket);

  std::unique_ptr<Tls> tls_;
  std::string certificateFile_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex lock_;
  std::map<std::string, Route> routes_;
  std::vector<Request> requests_;
  std::thread thread_;
};

// Settings that name a host as the update server, the rest as by default.
class UpdateHostSettings : public GSettings {
 public:
  std::string host;
  std::string UpdateHost() const override { return host; }
};

}  // namespace testsupport
