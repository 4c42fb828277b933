/*
 * Serves canned answers over a loopback socket from one background thread. The constructor
 * prepares the certificate and the listening socket and starts the thread last; the thread then
 * accepts a connection, reads one request, records it, looks up its route and answers or
 * misbehaves as the route says. Routes and recorded requests are shared with the test's thread and
 * guarded by one mutex. Waits for a client are cut into short polls that watch the stop flag,
 * which lets the destructor join the thread promptly.
 */
#include "HttpsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {

// How long a connection may stay silent before the server gives up on it.
constexpr int kReadTimeoutMs = 5000;

// Waits until the socket can be read; false after the time-out or when the
// server is stopping.
bool WaitReadable(int socket, const std::atomic<bool>& stop, int timeoutMs) {
  // Polls in slices of 20 ms, so 5000 ms is at most 250 slices and a stop is noticed within about
  // one of them. A closed connection also counts as readable; the read that follows then reports
  // the end.
  for (int waited = 0; waited < timeoutMs && !stop.load(); waited += 20) {
    pollfd entry{socket, POLLIN, 0};
    if (poll(&entry, 1, 20) > 0) return true;
  }
  return false;
}

}  // namespace

struct HttpsTestServer::Tls {
  SSL_CTX* context = nullptr;
  ~Tls() { SSL_CTX_free(context); }
};

HttpsTestServer::HttpsTestServer(const std::string& folder, bool plain) {
  if (!plain) {
    // A key and a self-signed certificate for 127.0.0.1, made afresh.
    tls_ = std::make_unique<Tls>();
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows the
    // extensions added below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago, which tolerates a small clock difference, until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX extensions;
    X509V3_set_ctx_nodb(&extensions);
    // The certificate is its own issuer and its own subject here, matching the self-signature.
    X509V3_set_ctx(&extensions, certificate, certificate, nullptr, nullptr, 0);
    // Clients check an IP address against the subjectAltName entry; CA:TRUE lets the certificate
    // serve as its own trust anchor.
    const char* wanted[][2] = {{"subjectAltName", "IP:127.0.0.1"},
                               {"basicConstraints", "critical,CA:TRUE"}};
    for (const auto& entry : wanted) {
      X509_EXTENSION* extension = X509V3_EXT_conf(nullptr, &extensions, entry[0], entry[1]);
      X509_add_ext(certificate, extension, -1);
      X509_EXTENSION_free(extension);
    }
    // Signed last, because the signature covers all the fields and extensions set above.
    X509_sign(certificate, key, EVP_sha256());
    certificateFile_ = folder + "/server-certificate.pem";
    if (FILE* out = std::fopen(certificateFile_.c_str(), "wb")) {
      PEM_write_X509(out, certificate);
      std::fclose(out);
    }
    tls_->context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(tls_->context, certificate);
    SSL_CTX_use_PrivateKey(tls_->context, key);
    // The context holds its own references to both, so these calls only drop the local ones.
    X509_free(certificate);
    EVP_PKEY_free(key);
  }

  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener_ >= 0) close(listener_);
    // A failed start leaves ok() false and no thread, which the destructor allows for.
    listener_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

HttpsTestServer::~HttpsTestServer() {
  // The order matters: the flag ends the loop, the join waits for it, and only then is the
  // listener closed, so the thread never polls a closed descriptor.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string HttpsTestServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

void HttpsTestServer::SetRoute(const std::string& path, const Route& route) {
  std::lock_guard<std::mutex> hold(lock_);
  routes_[path] = route;
}

std::vector<HttpsTestServer::Request> HttpsTestServer::Requests() const {
  std::lock_guard<std::mutex> hold(lock_);
  return requests_;
}

std::vector<std::string> HttpsTestServer::RequestLines() const {
  std::vector<std::string> lines;
  // Requests() returns a copy taken under the lock, so the loop itself runs without holding it.
  for (const Request& request : Requests()) lines.push_back(request.line);
  return lines;
}

void HttpsTestServer::Serve() {
  while (!stop_.load()) {
    pollfd entry{listener_, POLLIN, 0};
    if (poll(&entry, 1, 20) <= 0) continue;
    int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    // Connections are handled one at a time: while a route stalls, later clients wait in the
    // listen queue.
    Handle(connection);
    close(connection);
  }
}

// Waits, sending nothing, until the client goes away or the server stops.
bool HttpsTestServer::Stall(int socket) {
  // 1 << 30 ms is about 12 days, in effect no limit, and the wait's counter still fits an int.
  WaitReadable(socket, stop_, 1 << 30);
  return false;
}

void HttpsTestServer::Handle(int socket) {
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(tls_->context);
    SSL_set_fd(ssl, socket);
    // Waiting first keeps a client that connects and says nothing from blocking the handshake for
    // good. OpenSSL's error queue belongs to the thread, which goes on to serve others, so it is
    // cleared on the way out.
    if (!WaitReadable(socket, stop_, kReadTimeoutMs) || SSL_accept(ssl) != 1) {
      SSL_free(ssl);
      ERR_clear_error();
      return;
    }
  }
  auto read = [&](char* buffer, int size) -> int {
    // Bytes already decrypted inside OpenSSL do not make the socket readable, so polling for them
    // could wait out the full time-out with data at hand.
    if (ssl && SSL_pending(ssl) > 0) return SSL_read(ssl, buffer, size);
    if (!WaitReadable(socket, stop_, kReadTimeoutMs)) return -1;
    return ssl ? SSL_read(ssl, buffer, size) : static_cast<int>(recv(socket, buffer, size, 0));
  };
  auto write = [&](const std::string& bytes) {
    if (bytes.empty()) return;
    if (ssl) {
      SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
    } else {
      // Without MSG_NOSIGNAL, a client that has gone away would raise SIGPIPE and end the test
      // process.
      send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
  };

  // The request: its head, then as many body bytes as it announces.
  std::string received;
  std::size_t headEnd = std::string::npos;
  std::size_t wanted = 0;
  char buffer[4096];
  while (true) {
    if (headEnd == std::string::npos) {
      headEnd = received.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        std::string head = received.substr(0, headEnd);
        // Header names are case-insensitive, so the search runs on a lower-case copy; the received
        // bytes stay as they came.
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::size_t at = head.find("content-length:");
        // 15 is the length of "content-length:"; stoul skips the space after it and stops at the
        // line's end.
        if (at != std::string::npos) wanted = std::stoul(head.substr(at + 15));
      }
    }
    // The 4 is the blank line's CR LF CR LF: a head of 60 bytes announcing 10 body bytes is
    // complete at 74.
    if (headEnd != std::string::npos && received.size() >= headEnd + 4 + wanted) break;
    int got = read(buffer, sizeof buffer);
    // A time-out or an early close ends the reading. With a whole head the request is still
    // recorded, with the body bytes that arrived.
    if (got <= 0) break;
    received.append(buffer, static_cast<std::size_t>(got));
  }
  if (headEnd == std::string::npos) {
    if (ssl) SSL_free(ssl);
    ERR_clear_error();
    return;
  }

  Request request;
  request.line = received.substr(0, received.find("\r\n"));
  request.body = received.substr(headEnd + 4);
  Route route{404, "not found", Behaviour::Answer, ""};
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Recorded before the answer is sent, so a client that has its answer will find its request in
    // the list.
    requests_.push_back(request);
    // For "GET /a?x=1 HTTP/1.1" the target runs from 4 to 10, giving "/a?x=1", and the route
    // looked up is "/a".
    std::size_t targetStart = request.line.find(' ') + 1;
    std::size_t targetEnd = request.line.find(' ', targetStart);
    std::string target = request.line.substr(targetStart, targetEnd - targetStart);
    auto found = routes_.find(target.substr(0, target.find('?')));
    // Copied under the lock, so a SetRoute during a long stall does not change the answer in
    // progress.
    if (found != routes_.end()) route = found->second;
  }

  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Answer\r\n" +
                     "Content-Length: " + std::to_string(route.body.size()) + "\r\n" +
                     (route.location.empty() ? "" : "Location: " + route.location + "\r\n") +
                     "Connection: close\r\n\r\n";
  switch (route.behaviour) {
    case Behaviour::Answer:
      write(head + route.body);
      break;
    case Behaviour::StallBeforeHeaders:
      Stall(socket);
      break;
    case Behaviour::StallMidBody:
      // The head announced the full length, so the client knows that more is due: of a 9-byte body
      // it gets 4.
      write(head + route.body.substr(0, route.body.size() / 2));
      Stall(socket);
      break;
    case Behaviour::Close:
      break;
  }
  if (ssl) {
    // Only a complete answer ends with TLS's close notice; the other behaviours drop the
    // connection without one.
    if (route.behaviour == Behaviour::Answer) SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  ERR_clear_error();
}

}  // namespace testsupport
