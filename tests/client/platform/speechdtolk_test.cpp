// Speech through the real bridge, kept silent, with its log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lines.h"
#include "soundfolder.h"
#include "speechdtolk.h"

namespace {

TEST(speech, every_spoken_text_is_appended_to_the_log_as_one_line) {
  soundfolder folder;
  const std::string log = folder.path() + "/speech.log";
  setenv("ZEPHRIN_SPEECH_LOG", log.c_str(), 1);
  setenv("ZEPHRIN_SPEECH", "none", 1);
  {
    speechdtolk speech;
    EXPECT_TRUE(speech.Tolk_Load());
    EXPECT_EQ(speech.engine(), "none");
    EXPECT_TRUE(speech.Tolk_Output("zephrinia main menu. Select menu option.", false));
    EXPECT_TRUE(speech.Tolk_Output("connect to server", false));
    EXPECT_TRUE(speech.Tolk_Output("two\r\nlines", true));
  }
  {
    speechdtolk again;  // a second run appends
    again.Tolk_Output("exit", false);
  }
  unsetenv("ZEPHRIN_SPEECH_LOG");
  unsetenv("ZEPHRIN_SPEECH");
  std::vector<std::string> lines;
  ASSERT_TRUE(readlines(log, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"zephrinia main menu. Select menu option.", "connect to server",
                                             "two  lines", "exit"}));
}

// No speech-dispatcher to reach and no espeak-ng on the path: the engine is none, rather than
// a shell that would have run espeak-ng and is taken for it.
TEST(speech, without_any_engine_the_engine_is_none) {
  soundfolder folder;
  const std::string oldpath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", folder.path().c_str(), 1);  // an empty folder: no programs at all
  setenv("SPEECHD_ADDRESS", ("unix_socket:" + folder.path() + "/none.sock").c_str(), 1);
  unsetenv("ZEPHRIN_SPEECH");
  {
    speechdtolk speech;
    EXPECT_FALSE(speech.Tolk_Load());
    EXPECT_EQ(speech.engine(), "none");
    EXPECT_FALSE(speech.silenced());
    EXPECT_FALSE(speech.Tolk_Output("connect to server", false));
  }
  setenv("PATH", oldpath.c_str(), 1);
  unsetenv("SPEECHD_ADDRESS");
}

TEST(speech, latin1_text_becomes_utf8) {
  EXPECT_EQ(latin1toutf8("plain"), "plain");
  EXPECT_EQ(latin1toutf8("caf\xe9"), "caf\xc3\xa9");
  EXPECT_EQ(latin1toutf8("\xff"), "\xc3\xbf");
}

}  // namespace
