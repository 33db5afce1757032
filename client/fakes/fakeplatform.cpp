/*
 * Builds one object that holds the fakes by value and fills in the pointers through which callers
 * reach them.
 */
#include "fakeplatform.h"

#include "fakeclock.h"
#include "fakedownload.h"
#include "fakefreesl.h"
#include "fakekeys.h"
#include "fakenet.h"
#include "fakeplainsound.h"
#include "faketolk.h"
#include "fakewindow.h"

namespace {

// The bundle owns the fakes it points at.
struct fakebundle : fakeplatform {
  explicit fakebundle(const std::string& folder)
      : fslimpl(clockimpl), soundsimpl(clockimpl), httpimpl(folder, &clockimpl) {}
  // Declared first because members are built in this order and others take the clock in their
  // constructors; it is also destroyed last, after them.
  fakeclock clockimpl;
  fakefreesl fslimpl;
  fakeplainsounds soundsimpl;
  faketolk speechimpl;
  fakekeys keysimpl;
  fakewindow windowimpl;
  fakenet netimpl;
  fakedownloader httpimpl;
};

}  // namespace

std::unique_ptr<fakeplatform> makefakeplatform(const std::string& downloadfolder) {
  // On the heap before any pointer is taken: handing the unique_ptr on leaves the members where
  // they are.
  auto b = std::make_unique<fakebundle>(downloadfolder);
  b->clock = b->fclock = &b->clockimpl;
  b->fsl = b->ffsl = &b->fslimpl;
  b->sounds = b->fsounds = &b->soundsimpl;
  b->speech = b->fspeech = &b->speechimpl;
  b->keys = b->fkeys = &b->keysimpl;
  b->window = b->fwindow = &b->windowimpl;
  b->net = b->fnet = &b->netimpl;
  b->http = b->fhttp = &b->httpimpl;
  return b;
}
