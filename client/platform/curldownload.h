// Downloads through libcurl: fetch on the easy interface, the background download on the
// multi interface, driven by check() (one curl_multi_perform, which never waits: connecting,
// the name lookup and reading all go on between frames). Dropping a background download is
// immediate, so leaving the game or ending the program never waits on a web server.
#pragma once
#include <memory>

#include "download.h"

class curldownloader : public downloader {
 public:
  // A web server that does not answer costs seconds: `connectseconds` to connect, at most
  // `stallseconds` without a byte, `totalseconds` for the whole file.
  explicit curldownloader(std::string folder = "downloads", long connectseconds = 3, long stallseconds = 4,
                          long totalseconds = 15);
  ~curldownloader() override;
  curldownloader(const curldownloader&) = delete;
  curldownloader& operator=(const curldownloader&) = delete;
  bool fetch(const std::string& url, const std::string& name) override;
  bool begin(const std::string& url, const std::string& name) override;
  fetchstate check() override;
  void abandon() override;
  std::string folder() const override { return folder_; }
  std::string failure() const override { return lasterror_; }

  static constexpr size_t maxbytes = 64u << 20;  // a map or player file is far smaller

 private:
  struct transfer;
  std::unique_ptr<transfer> prepare(const std::string& url, const std::string& name);
  bool finish(transfer& t, int code);

  std::string folder_;
  long connectseconds_, stallseconds_, totalseconds_;
  std::string lasterror_;
  void* multi_ = nullptr;  // CURLM, made for the first background download
  std::unique_ptr<transfer> background_;
};

// Is this an address we fetch: "http://", a host, and no control characters?
bool isfetchableurl(const std::string& url);
// The address with blanks and other characters that may not stand in one escaped ("%20"), as
// names like "inderion station.ship" need.
std::string encodeurl(const std::string& url);
