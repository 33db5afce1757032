// The downloads against a small web server on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "curldownload.h"
#include "lines.h"
#include "soundfolder.h"

namespace {

// A web server for a handful of requests: each path answers with its fixed reply.
class webserver {
 public:
  explicit webserver(std::map<std::string, std::string> replies) : replies_(std::move(replies)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~webserver() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }

 private:
  void serve() {
    for (int served = 0; served < 20 && !stop_;) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) != 1) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      ++served;
      ++requests_;
      std::string request;
      char buf[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (poll(&q, 1, 2000) != 1) break;
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, size_t(n));
      }
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      auto it = replies_.find(path);
      std::string reply = it != replies_.end()
                              ? it->second
                              : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      ssize_t w = write(c, reply.data(), reply.size());
      (void)w;
      close(c);
    }
  }
  std::map<std::string, std::string> replies_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

std::string ok(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A web server on 127.0.0.1 that takes connections and never answers: the kernel completes
// them, nobody reads them. Its address is "http://127.0.0.1:<port>".
struct silentserver {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  std::string address;
  silentserver() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener, 4) != 0) return;
    socklen_t len = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    address = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  }
  ~silentserver() { close(listener); }
  silentserver(const silentserver&) = delete;
  silentserver& operator=(const silentserver&) = delete;
};

TEST(curldownloader, a_file_arrives_whole_in_the_clients_folder) {
  soundfolder folder;
  webserver web({{"/zephrinia/inderion%20station.ship", ok("room\r\nroomx 0\r\nendroom\r\n")},
                 {"/zephrinia/moved",
                  "HTTP/1.1 302 Found\r\nLocation: /zephrinia/inderion station.ship\r\n"
                  "Content-Length: 0\r\nConnection: close\r\n\r\n"}});
  curldownloader http("downloads", 5, 10);
  // The name holds a blank, as the maps' names do; it goes out escaped.
  ASSERT_TRUE(http.fetch(web.url("/zephrinia/inderion station.ship"), "inderion station.ship")) << http.failure();
  std::string content;
  ASSERT_TRUE(readfile("downloads/inderion station.ship", content));
  EXPECT_EQ(content, "room\r\nroomx 0\r\nendroom\r\n");

  // Not found and redirected answers do not arrive, and leave the older copy whole.
  EXPECT_FALSE(http.fetch(web.url("/zephrinia/none"), "inderion station.ship"));
  EXPECT_FALSE(http.fetch(web.url("/zephrinia/moved"), "inderion station.ship"));
  ASSERT_TRUE(readfile("downloads/inderion station.ship", content));
  EXPECT_EQ(content, "room\r\nroomx 0\r\nendroom\r\n");
  EXPECT_EQ(web.requests(), 3);  // the redirect was not followed
}

// A web server that takes the connection and never answers costs the player seconds: the
// download gives up after a few seconds without a byte, and says why.
TEST(curldownloader, a_web_server_that_never_answers_is_given_up_on) {
  soundfolder folder;
  silentserver silent;
  ASSERT_FALSE(silent.address.empty());
  curldownloader http("downloads");
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(http.fetch(silent.address + "/zephrin/x.ship", "x.ship"));
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 20) << "a hung web server must not hold the client for long";
  EXPECT_EQ(http.failure().rfind("no answer: ", 0), 0u) << http.failure();
  EXPECT_FALSE(std::filesystem::exists("downloads/x.ship"));
}

// A background download is looked at without waiting: a file arrives whole once it has come,
// a web server that takes the connection and never answers leaves it running, and a download
// dropped (or left to the downloader's end) writes nothing.
TEST(curldownloader, a_background_download_is_looked_at_without_waiting) {
  soundfolder folder;
  webserver web({{"/zephrinia/deck.ship", ok("room\r\nendroom\r\n")}});
  curldownloader http("downloads", 5, 10);
  auto end = [&http] {
    fetchstate s = fetchstate::running;
    for (int i = 0; i < 1000 && s == fetchstate::running; ++i) {
      s = http.check();
      if (s == fetchstate::running) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return s;
  };
  EXPECT_EQ(http.check(), fetchstate::idle);
  ASSERT_TRUE(http.begin(web.url("/zephrinia/deck.ship"), "deck.ship")) << http.failure();
  EXPECT_EQ(end(), fetchstate::arrived) << http.failure();
  std::string content;
  ASSERT_TRUE(readfile("downloads/deck.ship", content));
  EXPECT_EQ(content, "room\r\nendroom\r\n");
  EXPECT_EQ(http.check(), fetchstate::idle);
  ASSERT_TRUE(http.begin(web.url("/zephrinia/none"), "none"));
  EXPECT_EQ(end(), fetchstate::failed);
  EXPECT_EQ(http.failure(), "HTTP 404");
  EXPECT_FALSE(http.begin("ftp://127.0.0.1/x", "x"));
  EXPECT_FALSE(http.begin(web.url("/zephrinia/deck.ship"), "../x"));

  silentserver silent;
  ASSERT_FALSE(silent.address.empty());
  const std::string hung = silent.address + "/zephrinia/x.ship";
  ASSERT_TRUE(http.begin(hung, "x.ship"));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(http.check(), fetchstate::running);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  http.abandon();
  EXPECT_EQ(http.check(), fetchstate::idle);
  {
    curldownloader other("downloads");
    ASSERT_TRUE(other.begin(hung, "x.ship"));
    EXPECT_EQ(other.check(), fetchstate::running);
  }
  EXPECT_FALSE(std::filesystem::exists("downloads/x.ship"));
}

TEST(curldownloader, only_http_addresses_and_plain_names_are_fetched) {
  soundfolder folder;
  curldownloader http("downloads", 5, 10);
  struct row {
    std::string url, name;
  } rows[] = {
      {"https://127.0.0.1/x", "x"},
      {"file:///etc/passwd", "passwd"},
      {"ftp://127.0.0.1/x", "x"},
      {"http://", "x"},
      {"http:///x", "x"},
      {"http://127.0.0.1/x", "../x"},
      {"http://127.0.0.1/x", "a/b"},
      {"http://127.0.0.1/x", ""},
      {"http://127.0.0.1/x\ny", "x"},
  };
  for (const row& r : rows) EXPECT_FALSE(http.fetch(r.url, r.name)) << r.url << " " << r.name;
  EXPECT_FALSE(std::filesystem::exists("downloads/x"));
  EXPECT_FALSE(std::filesystem::exists("x"));
  EXPECT_TRUE(isfetchableurl("http://example.org/zephrinia/bob"));
  EXPECT_EQ(encodeurl("http://h/zephrinia/inderion station.ship"), "http://h/zephrinia/inderion%20station.ship");
  EXPECT_EQ(encodeurl("http://h/a%20b"), "http://h/a%20b");
}

}  // namespace
