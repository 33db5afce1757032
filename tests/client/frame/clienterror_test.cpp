// The fatal-error handler: a real fault in a child process reaches clienterror, which writes
// the whole error log, tells an open connection "disconnectacc" and ends the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "clienterror.h"
#include "connection.h"
#include "fakeclient.h"
#include "files.h"
#include "frame.h"
#include "lines.h"

namespace {

std::string contentof(const std::string& path) {
  std::string text;
  readfile(path, text);
  return text;
}

// A folder of the same name in the parent and in the child (a threadsafe death test runs the
// test again in a new process, where the fixture's own folder has another name).
std::string crashfolder(const std::string& name) {
  std::string dir = testing::TempDir() + "/zephrin_clienterror_" + name;
  makefolder(dir);
  return dir;
}

// In the child: a client whose sends are written to `sentfile` (the parent cannot see the
// child's fakes), with or without a connection, that then faults.
void crashclient(fakeclient& f, const std::string& folder, bool connected, const std::string& sentfile) {
  f.c.workfolder = folder;
  f.net().peer = [sentfile](fakenet&, const std::string& sent) { appendfile(sentfile, sent + "\n"); };
  if (connected) openconnection(f.c, "host", 1234);
  installclienterror(f.c);
  std::raise(SIGSEGV);
}

}  // namespace

TEST(ErrorLog, IsWrittenWholeOverALongerOlderText) {
  fakeclient f;
  std::string path = f.folder + "/errorlog.log";
  ASSERT_TRUE(replacefile(path, "Error on line 123456789 and a much longer old text"));
  ASSERT_TRUE(writeerrorlog(path.c_str(), 42));
  EXPECT_EQ(contentof(path), "Error on line 42");
  ASSERT_TRUE(writeerrorlog(path.c_str(), -1));
  EXPECT_EQ(contentof(path), "Error on line -1");
}

TEST(ClientErrorDeathTest, AFaultWritesTheLogSendsDisconnectaccAndEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fakeclient f;
  std::string dir = crashfolder("connected");
  std::string log = dir + "/errorlog.log";
  std::string sent = dir + "/sent";
  std::remove(sent.c_str());
  ASSERT_TRUE(replacefile(log, "an older error log that is longer than the new one"));
  EXPECT_EXIT(crashclient(f, dir, true, sent), testing::ExitedWithCode(1), "");
  EXPECT_EQ(contentof(log), "Error on line -1");
  EXPECT_EQ(contentof(sent), "disconnectacc\n");
}

TEST(ClientErrorDeathTest, AFaultWithoutAConnectionSendsNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fakeclient f;
  std::string dir = crashfolder("unconnected");
  std::string log = dir + "/errorlog.log";
  std::string sent = dir + "/sent";
  std::remove(log.c_str());
  std::remove(sent.c_str());
  EXPECT_EXIT(crashclient(f, dir, false, sent), testing::ExitedWithCode(1), "");
  EXPECT_EQ(contentof(log), "Error on line -1");
  EXPECT_FALSE(fileexists(sent));
}

// A fault inside a step of the frame names that step's line, not -1.
TEST(ClientErrorDeathTest, AFaultInAScreenTheDispatcherOpenedNamesItsLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fakeclient f;
  std::string dir = crashfolder("inastep");
  std::string log = dir + "/errorlog.log";
  std::remove(log.c_str());
  auto faultinmenu = [&] {
    f.c.workfolder = dir;
    f.makekeyboard();
    openconnection(f.c, "host", 1234);
    installclienterror(f.c);
    f.c.screens.lists["runtargetmenu"] = [](clientstate&, const std::string&) { std::raise(SIGSEGV); };
    f.net().deliver("targetmenu");
    framestart(f.c, framekind::full);
  };
  EXPECT_EXIT(faultinmenu(), testing::ExitedWithCode(1), "");
  std::string text = contentof(log);
  ASSERT_EQ(text.rfind("Error on line ", 0), 0u) << text;
  EXPECT_GT(std::stoi(text.substr(14)), 0) << text;
}

// A box that never closes (a window system the fault left stuck) holds the program only for
// the box's bounded wait; the log is written before it. The alarm stands for a user who waits.
TEST(ClientErrorDeathTest, AStuckErrorBoxStillEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fakeclient f;
  std::string dir = crashfolder("stuckbox");
  std::string log = dir + "/errorlog.log";
  std::remove(log.c_str());
  auto faultwithstuckbox = [&] {
    f.c.workfolder = dir;
    f.window().onbox = [] {
      for (;;) pause();
    };
    setcrashboxwait(300);
    alarm(20);
    installclienterror(f.c);
    std::raise(SIGSEGV);
  };
  EXPECT_EXIT(faultwithstuckbox(), testing::ExitedWithCode(1), "");
  EXPECT_EQ(contentof(log), "Error on line -1");
}
