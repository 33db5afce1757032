// Failures the program does not handle reach the crash handler, which ends it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>

#include "crashhook.h"

namespace {

void report(int line) {
  std::fprintf(stderr, "crash handled, line %d\n", line);
  std::fflush(stderr);
}

void reportandexit(int) {
  std::fprintf(stderr, "handler ended it\n");
  std::fflush(stderr);
  _exit(0);
}

TEST(crashhook, signals_and_uncaught_exceptions_reach_the_handler_once) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int sig : {SIGSEGV, SIGFPE, SIGBUS, SIGILL, SIGABRT}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          installcrashhook(report);
          raise(sig);
        },
        ::testing::ExitedWithCode(1), "crash handled, line -1");
  }
  EXPECT_EXIT(
      {
        installcrashhook(report);
        std::terminate();  // where an exception nobody catches ends up
      },
      ::testing::ExitedWithCode(1), "crash handled, line -1");
  // A handler that ends the program itself chooses the exit code.
  EXPECT_EXIT(
      {
        installcrashhook(reportandexit);
        raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(0), "handler ended it");
}

}  // namespace
