// The HTTP client and the update server's requests, against the tests' own
// HTTPS server on 127.0.0.1.
#include "InternetCURL.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sstream>

#include "APP_Game.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GSettings.h"
#include "HttpsTestServer.h"
#include "TestSupport.h"

using testsupport::HttpsTestServer;
using testsupport::ReadFile;
using testsupport::WriteFile;
using Behaviour = HttpsTestServer::Behaviour;

namespace {

// A port nobody listens on: bound, then closed again.
int RefusedPort() {
  // Port 0 in the zeroed address lets the kernel pick a free port, and getsockname reads the
  // choice back. Once the socket is closed, a connection to that port is refused at once instead
  // of timing out.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  close(s);
  return ntohs(address.sin_port);
}

// Points the shared HTTP client and the debug log at temporary places for one test. Member order
// matters: server_ is built from files_.Path(), so files_ must be declared before it, and
// destruction in reverse order ends the server before its folder.
class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetDebug()->Initialise(logs_.Path());
    // The stop flag is static, so a test that calls StopAll would otherwise leave later tests in
    // the same process unable to send a request.
    SIM_Internet::AllowRequests();
    GetInternet()->SetCertificateFile(server_.CertificateFile());
    // Short limits let the stalling cases fail quickly. The test that stops a request raises them
    // again for itself.
    GetInternet()->SetTimeouts(1, 1, 5);
    GetInternet()->OpenLink(server_.Host());
    // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs.
    ASSERT_TRUE(server_.ok());
  }
  // Runs before the members are destroyed, so the client is released while the server still exists
  // and the log leaves the logs_ folder before that goes.
  void TearDown() override {
    ReleaseInternet();
    GetDebug()->Initialise("");
  }
  std::string DebugLog() const { return ReadFile(logs_ / "debug/debug.txt"); }
  std::string ErrorLog() const { return ReadFile(logs_ / "debug/errors.txt"); }

  testsupport::TempDir logs_;
  testsupport::TempDir files_;
  HttpsTestServer server_{files_.Path()};
};

// Runs one download per row and checks four things: the result, the local file, its content and
// the log. A 404, 500 or 302 is still a finished exchange, so its log line is the normal ending,
// while a timeout, a dropped connection or a failed handshake logs a failed request. Both kinds
// return false and leave no file.
TEST_F(NetworkTest, DownloadKeepsOnlyCompleteSuccessfulAnswers) {
  testsupport::TempDir other;
  // This server has its own folder, and the client was given server_'s certificate alone, so the
  // handshake with this one has to fail.
  HttpsTestServer untrusted(other.Path());
  HttpsTestServer plain(other.Path(), true);
  std::string refused = "127.0.0.1:" + std::to_string(RefusedPort());
  // clang-format off
  struct Case {
    // The name serves as URL path, local file name and trace label, so it must be unique within
    // the table. An empty host stands for server_.
    const char* name; std::string host; HttpsTestServer::Route route;
    bool expectResult; bool expectFile; const char* expectBody; const char* expectLog;
  } cases[] = {
    {"ok",        "",                {200, "hello", Behaviour::Answer, ""},                    true,  true,  "hello", "SIM_Internet::DownloadFile ends"},
    {"empty",     "",                {204, "", Behaviour::Answer, ""},                         true,  true,  "",      "SIM_Internet::DownloadFile ends"},
    {"missing",   "",                {404, "<h1>gone</h1>", Behaviour::Answer, ""},            false, false, "",      "SIM_Internet::DownloadFile ends"},
    {"broken",    "",                {500, "oops", Behaviour::Answer, ""},                     false, false, "",      "SIM_Internet::DownloadFile ends"},
    {"moved",     "",                {302, "", Behaviour::Answer, "https://127.0.0.1/ok"},     false, false, "",      "SIM_Internet::DownloadFile ends"},
    {"silent",    "",                {200, "late", Behaviour::StallBeforeHeaders, ""},         false, false, "",      "Failed performing network request"},
    {"halfway",   "",                {200, "0123456789", Behaviour::StallMidBody, ""},         false, false, "",      "Failed performing network request"},
    {"hangup",    "",                {200, "", Behaviour::Close, ""},                          false, false, "",      "Failed performing network request"},
    {"refused",   refused,           {200, "x", Behaviour::Answer, ""},                        false, false, "",      "Failed performing network request"},
    {"stranger",  untrusted.Host(),  {200, "x", Behaviour::Answer, ""},                        false, false, "",      "Failed performing network request"},
    {"plaintext", plain.Host(),      {200, "x", Behaviour::Answer, ""},                        false, false, "",      "Failed performing network request"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetRoute(std::string("/") + c.name, c.route);
    // The other two servers get the same good route, so a client that accepted their connection
    // would receive a 200 and fail the case visibly.
    untrusted.SetRoute(std::string("/") + c.name, c.route);
    plain.SetRoute(std::string("/") + c.name, c.route);
    GetInternet()->OpenLink(c.host.empty() ? server_.Host() : c.host);
    std::string local = files_ / (std::string(c.name) + ".txt");
    EXPECT_EQ(GetInternet()->DownloadFile(c.name, local, false), c.expectResult);
    EXPECT_EQ(GFile::FileExists(local), c.expectFile);
    // Checked for successes and failures alike. The "halfway" case matters most, since part of its
    // body may have arrived before the timeout.
    EXPECT_FALSE(GFile::FileExists(local + ".download"));
    if (c.expectFile) {
      EXPECT_EQ(ReadFile(local), c.expectBody);
    }
    EXPECT_NE(DebugLog().find("SIM_Internet::DownloadFile(" + local + ")"), std::string::npos);
    EXPECT_NE(DebugLog().find(c.expectLog), std::string::npos);
  }
  // Neither the untrusted nor the plain server ever read a request.
  EXPECT_TRUE(untrusted.Requests().empty());
  EXPECT_TRUE(plain.Requests().empty());
  // The redirect was not followed: "/ok" was asked for once, by its own case.
  int asked = 0;
  // Each comparison adds 1 or 0. Had the client followed the 302 from "/moved", the total would be
  // 2.
  for (const std::string& line : server_.RequestLines()) asked += line == "GET /ok HTTP/1.1";
  EXPECT_EQ(asked, 1);
}

TEST_F(NetworkTest, ExistingFileWithoutOverwriteAsksNothing) {
  std::string local = files_ / "kept.txt";
  ASSERT_TRUE(WriteFile(local, "mine"));
  server_.SetRoute("/kept", {200, "theirs", Behaviour::Answer, ""});
  // False here means that nothing was fetched, even though a usable local file exists. The route
  // is set up beforehand so that a request, if made, would succeed and show up as "theirs".
  EXPECT_FALSE(GetInternet()->DownloadFile("kept", local, false));
  EXPECT_EQ(ReadFile(local), "mine");
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_NE(DebugLog().find("IWARNING:  local copy found: " + local), std::string::npos);
  // Allowed to overwrite, it is replaced.
  EXPECT_TRUE(GetInternet()->DownloadFile("kept", local, true));
  EXPECT_EQ(ReadFile(local), "theirs");
}

TEST_F(NetworkTest, StoppedClientEndsAStalledRequestAtOnce) {
  // With limits this long, a finish inside the 5 seconds checked below can come from StopAll but
  // not from a timeout.
  GetInternet()->SetTimeouts(30, 30, 120);
  server_.SetRoute("/silent", {200, "late", Behaviour::StallBeforeHeaders, ""});
  std::string local = files_ / "silent.txt";
  std::thread stopper([] {
    // The pause gives the download on the main thread time to reach the stalled server, so the
    // stop interrupts a request already under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SIM_Internet::StopAll();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(GetInternet()->DownloadFile("silent", local, true));
  stopper.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(GFile::FileExists(local));
  // Once stopped, nothing more goes out.
  server_.SetRoute("/ok", {200, "x", Behaviour::Answer, ""});
  // The count is compared with itself, not with zero, because the stalled request may already have
  // been recorded.
  std::size_t before = server_.Requests().size();
  EXPECT_FALSE(GetInternet()->DownloadFile("ok", local, true));
  EXPECT_EQ(server_.Requests().size(), before);
}

TEST_F(NetworkTest, FileExistsAndCopyFileToServer) {
  server_.SetRoute("/here", {200, "x", Behaviour::Answer, ""});
  EXPECT_TRUE(GetInternet()->FileExists("here"));
  EXPECT_FALSE(GetInternet()->FileExists("nowhere"));
  // The request line shows that the check uses HEAD, so no body is transferred.
  EXPECT_EQ(server_.RequestLines().back(), "HEAD /nowhere HTTP/1.1");
  GetInternet()->OpenLink("127.0.0.1:" + std::to_string(RefusedPort()));
  // A refused connection gives the same false as a missing file; a caller cannot tell the two
  // apart from the result.
  EXPECT_FALSE(GetInternet()->FileExists("here"));

  GetInternet()->OpenLink(server_.Host());
  server_.SetRoute("/upload", {200, "", Behaviour::Answer, ""});
  // The zero byte in the middle proves that the body is sent by its length: treated as a C string,
  // these 5 bytes would shrink to 1.
  const char bytes[] = {'a', '\0', 'b', '\n', 'c'};
  EXPECT_TRUE(GetInternet()->CopyFileToServer("upload?x=1", bytes, sizeof bytes));
  ASSERT_FALSE(server_.Requests().empty());
  // The query reaches the server unchanged, while the route is matched on "/upload" without it.
  EXPECT_EQ(server_.Requests().back().line, "POST /upload?x=1 HTTP/1.1");
  EXPECT_EQ(server_.Requests().back().body, std::string(bytes, sizeof bytes));
  EXPECT_FALSE(GetInternet()->CopyFileToServer("nowhere", bytes, sizeof bytes));
}

// The update server's requests with the game's folders in temporary ones.
class UpdateServerTest : public NetworkTest {
 protected:
  // The base goes first because it prepares the client. The connection is opened last, when the
  // host and the three folders are already in place.
  void SetUp() override {
    NetworkTest::SetUp();
    settings_.host = server_.Host();
    SetSettings(&settings_);
    // The game object is shared beyond this test, so its real folders are kept in the order
    // install, patch, web debug and put back in TearDown.
    saved_[0] = GetGame()->InstallFolder;
    saved_[1] = GetGame()->PatchFolder;
    saved_[2] = GetGame()->WebDebugFolder;
    GetGame()->InstallFolder = install_.Path();
    GetGame()->PatchFolder = patches_.Path();
    GetGame()->WebDebugFolder = webdebug_.Path();
    SIM_GetServer()->OpenConnection();
  }
  void TearDown() override {
    SIM_GetServer()->CloseConnection();
    GetGame()->InstallFolder = saved_[0];
    GetGame()->PatchFolder = saved_[1];
    GetGame()->WebDebugFolder = saved_[2];
    // The settings pointer refers to a member of this fixture and would dangle after the test if
    // it were left set.
    SetSettings(nullptr);
    NetworkTest::TearDown();
  }
  // Sets the reply of the update script, replacing any earlier one, so a loop can call it once per
  // case. The path has no query because routes are matched without it.
  void Answer(const std::string& body, int status = 200) {
    server_.SetRoute("/velmorant3/server/check_update.php", {status, body, Behaviour::Answer, ""});
  }
  // Counts the entries directly inside the folder and leaves out subfolders without looking into
  // them. The folder must exist, or the iterator throws.
  int FilesIn(const std::string& folder) const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += !entry.is_directory();
    return count;
  }

  testsupport::UpdateHostSettings settings_;
  std::string saved_[3];
  testsupport::TempDir install_;
  testsupport::TempDir patches_;
  testsupport::TempDir webdebug_;
};

// The reply is read as comma-separated lines and the field after "message" is the result: in the
// quoted case that is a,b.sh, with "tail" ignored. An empty 204 means no update, but a 500 or 404
// yields the fixed error text even when its body holds a well-formed message line.
TEST_F(UpdateServerTest, CheckUpdateReadsTheLastMessageLine) {
  // clang-format off
  struct Case { const char* name; std::string body; int status; std::string expect; } cases[] = {
    {"status then patch", "status,ok\nmessage,patch1.sh\n",              200, "patch1.sh"},
    {"last message wins", "message,first.sh\nmessage,second.sh\n",       200, "second.sh"},
    {"quoted comma",      "message,\"a,b.sh\",tail\n",                  200, "a,b.sh"},
    {"crlf",              "status,ok\r\nmessage,patch2.sh\r\n",        200, "patch2.sh"},
    {"no message",        "status,ok\nnothing new\n",                    200, ""},
    {"empty answer",      "",                                             204, ""},
    {"server error",      "message,evil.sh\n",                            500, "error checking for update"},
    {"missing script",    "message,evil.sh\n",                            404, "error checking for update"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.body, c.status);
    EXPECT_EQ(SIM_GetServer()->CheckUpdate(1.301f), c.expect);
    // The answer file is gone after a check, whatever came.
    EXPECT_EQ(FilesIn(webdebug_.Path()), 0);
  }
  // The float is written with six decimals, so 1.301f becomes 1.301000. The language is english
  // because the temporary install folder holds no marker file.
  EXPECT_EQ(server_.RequestLines().back(),
            "GET /velmorant3/server/check_update.php?&current_version=1.301000&platform=linux&lang=english HTTP/1.1");
}

TEST_F(UpdateServerTest, LanguageFollowsTheMarkerFiles) {
  // clang-format off
  struct Case { std::vector<const char*> markers; const char* expect; } cases[] = {
    {{},                           "lang=english"},
    {{"german.id"},                "lang=german"},
    {{"french.id"},                "lang=french"},
    {{"french.id", "german.id"},   "lang=french"},
  };
  // clang-format on
  Answer("message,none\n");
  for (const Case& c : cases) {
    // A new folder for each case keeps one case's markers from counting in the next.
    testsupport::TempDir install;
    GetGame()->InstallFolder = install.Path();
    // The markers are written empty, so their presence decides, not their content. With both
    // present, french wins.
    for (const char* marker : c.markers) ASSERT_TRUE(WriteFile(install / (std::string("data/") + marker), ""));
    SIM_GetServer()->CheckUpdate(1.301f);
    const std::string line = server_.RequestLines().back();
    // Including " HTTP/1.1" pins the language as the last parameter, with nothing after it.
    EXPECT_NE(line.find(std::string(c.expect) + " HTTP/1.1"), std::string::npos) << line;
  }
}

TEST_F(UpdateServerTest, UnreadableAnswerGoesToTheErrorLog) {
  // Choosing a name creates no file, so the read that follows must fail to open it. The empty
  // result equals that of a reply without a message; the error log is what tells them apart.
  SIM_GetServer()->ChooseTempFileName();
  EXPECT_EQ(SIM_GetServer()->GetMessageFromFilename(true), "");
  EXPECT_NE(ErrorLog().find("SIM_SERVER: Failed to open script response at: " + SIM_GetServer()->TempFileName()),
            std::string::npos);
}

TEST_F(UpdateServerTest, PostURLKeepsItsAnswerFile) {
  server_.SetRoute("/velmorant3/server/post.php", {200, "thanks", Behaviour::Answer, ""});
  SIM_GetServer()->PostURL("velmorant3/server/post.php?&a=1");
  EXPECT_EQ(server_.RequestLines().back(), "GET /velmorant3/server/post.php?&a=1 HTTP/1.1");
  // Unlike CheckUpdate, which removes its answer file, PostURL leaves it for the caller to read
  // under TempFileName.
  EXPECT_EQ(ReadFile(SIM_GetServer()->TempFileName()), "thanks");
}

TEST_F(UpdateServerTest, DownloadUpdateFetchesSignatureThenScript) {
  server_.SetRoute("/velmorant3/server/patches/a%20b.sh.sig", {200, "signature", Behaviour::Answer, ""});
  server_.SetRoute("/velmorant3/server/patches/a%20b.sh", {200, "echo hi", Behaviour::Answer, ""});
  EXPECT_TRUE(SIM_GetServer()->DownloadUpdate("a b.sh"));
  // Comparing the whole list fixes both the order and the number of requests. The space is sent as
  // %20 in the URL, while the local files keep it as a plain space.
  EXPECT_EQ(server_.RequestLines(), (std::vector<std::string>{
                                        "GET /velmorant3/server/patches/a%20b.sh.sig HTTP/1.1",
                                        "GET /velmorant3/server/patches/a%20b.sh HTTP/1.1"}));
  EXPECT_EQ(ReadFile(patches_ / "a b.sh"), "echo hi");
  EXPECT_EQ(ReadFile(patches_ / "a b.sh.sig"), "signature");
}

TEST_F(UpdateServerTest, DownloadUpdateRefusesBadNamesAndKeptScriptsUnasked) {
  ASSERT_TRUE(WriteFile(patches_ / "kept.sh", "old"));
  // The first two names contain a slash, the next two do not end in .sh, ".sh" has nothing before
  // its ending and "" is empty. "kept.sh" is a valid name, refused because that script is already
  // in the folder.
  for (const char* name : {"../x.sh", "a/b.sh", "x.txt", "x.sh.txt", ".sh", "", "kept.sh"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SIM_GetServer()->DownloadUpdate(name));
  }
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_EQ(ReadFile(patches_ / "kept.sh"), "old");
  EXPECT_EQ(FilesIn(patches_.Path()), 1);
}

TEST_F(UpdateServerTest, DownloadUpdateLeavesNothingWithoutBothFiles) {
  // No signature: the script is never asked for.
  server_.SetRoute("/velmorant3/server/patches/unsigned.sh", {200, "echo hi", Behaviour::Answer, ""});
  // The script's own route exists, so the refusal comes from the missing signature alone.
  EXPECT_FALSE(SIM_GetServer()->DownloadUpdate("unsigned.sh"));
  EXPECT_EQ(server_.RequestLines(),
            std::vector<std::string>{"GET /velmorant3/server/patches/unsigned.sh.sig HTTP/1.1"});
  // A signature without its script: the signature goes again.
  server_.SetRoute("/velmorant3/server/patches/lost.sh.sig", {200, "signature", Behaviour::Answer, ""});
  EXPECT_FALSE(SIM_GetServer()->DownloadUpdate("lost.sh"));
  // The count covers both halves of the test: neither unsigned.sh nor lost.sh.sig may remain.
  EXPECT_EQ(FilesIn(patches_.Path()), 0);
}

}  // namespace
