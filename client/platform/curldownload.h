// Downloads through libcurl.
#pragma once
#include "download.h"

class curldownloader : public downloader {
 public:
  // A web server that does not answer costs seconds: `connectseconds` to connect, at most
  // `stallseconds` without a byte, `totalseconds` for the whole file.
  explicit curldownloader(std::string folder = "downloads", long connectseconds = 3, long stallseconds = 4,
                          long totalseconds = 15);
  ~curldownloader() override;
  bool fetch(const std::string& url, const std::string& name) override;
  std::string folder() const override { return folder_; }
  std::string failure() const override { return lasterror_; }

  static constexpr size_t maxbytes = 64u << 20;  // a map or player file is far smaller

 private:
  std::string folder_;
  long connectseconds_, stallseconds_, totalseconds_;
  std::string lasterror_;
};

// Is this an address we fetch: "http://", a host, and no control characters?
bool isfetchableurl(const std::string& url);
// The address with blanks and other characters that may not stand in one escaped ("%20"), as
// names like "inderion station.ship" need.
std::string encodeurl(const std::string& url);
