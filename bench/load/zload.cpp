// zload: the load tool. It prepares a world of M characters on one deck, starts the real
// server in it, signs every character in on a socket of its own and then drives it open loop:
// each walker sends at a fixed pace whatever the server does, and the tool counts what comes
// back and how late.
//
//   zload --server PATH [--players M] [--rate STEPS] [--seconds S] [--mode walk|toggle]
//         [--capacity] [--repeat N] [--flood-logins N] [--simulation] [--ships N] [--flying N]
//         [--enemies N] [--planets N] [--asteroids N] [--rss-every S]
//         [--spam COMMAND] [--spam-rate N] [--spam-seconds S] [--menu-probe N]
//         [--flood-addresses N] [--flood-rate N] [--flood-message connecting|garbage|logins]
//         [--flood-seconds S] [--flood-threads N]
//
// "walk": every walker walks; each step must reach the M-1 others as a relay.
// "toggle": every walker switches its chat channel; each command has exactly one reply.
// --capacity: raises the pace until a relay or reply is lost or the server falls behind, and
// reports the highest pace it kept.
// --flood-logins N: while the walkers are measured, one more sender, never signed in, sends N
// wrong logins a second for the load account.
// --flood-addresses N: from one second into each run, for --flood-seconds (5), N more senders,
// never signed in, each on a loopback address of its own (127.10.y.z), send --flood-message
// ("connecting" by default; "garbage", a text that is no command; "logins", wrong logins for
// the load account) --flood-rate times a second each (90; 0: as fast as each goes), spread
// over --flood-threads sending threads (4). The run's seconds should cover it.
// --simulation: the whole game beside the walkers, the standard mix (1,000 ships, a tenth
// flying across the sectors under autopilot and a tenth enemies firing at the player ships,
// 200 planets, 1,000 asteroids); --ships and the others set one part of it. After the run the
// tool reads what the server saved of the ships and says how many still fly, how far they
// got and how much the enemies' fire took off the player ships.
// --rss-every S: the server's resident memory at the start and every S seconds of the runs.
// --spam COMMAND: one more signed-in player on the deck sends COMMAND ("walk" is a step of
// its own) --spam-rate times a second (0: as fast as its socket goes) for --spam-seconds (4),
// from one second into each run; the run's seconds should cover it. Each run then says how
// long after the spam's end the walkers' last relay of a step sent before that end came (the
// server's backlog), and how long the spammer's own replies went on.
// --menu-probe N: instead of the runs, N times: one player asks "copyplayer" (a list of all
// M players, paced 1 ms an item) while another switches its chat channel every 2 ms; the
// other's reply latency meanwhile.
// Before the runs the tool takes the server's CPU over three idle seconds; each run reports
// the server's CPU per command with and without that idle share, and per relay or reply
// received. On loopback a datagram's cost to the sender holds the receiving side's too.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "flood.h"
#include "loadworld.h"
#include "spam.h"
#include "walkers.h"

namespace {

struct options {
  std::string server;
  int players = 10;
  double rate = 3;
  double seconds = 5;
  load kind = load::walk;
  bool capacity = false;
  int repeat = 1;          // runs of the plain measurement; the median by p99 is reported too
  double floodlogins = 0;  // wrong logins a second from one more sender
  simulation sim;
  double rssevery = 0;  // seconds between two samples of the server's memory; 0: none
  std::string spam;     // the spammer's command; empty: no spammer
  double spamrate = 1000;
  double spamseconds = 4;
  int menuprobes = 0;
  crowdplan crowd;  // the flood from many addresses; no senders: none
  // One more player signs in beside the walkers: the spammer, or the asker of the menu probe.
  bool extra() const { return !spam.empty() || menuprobes > 0; }
};

// A number option of the simulation; --simulation first sets the standard mix.
bool readsimoption(const std::string& a, const char* value, simulation& sim) {
  int* field = a == "--ships"       ? &sim.ships
               : a == "--flying"    ? &sim.flying
               : a == "--enemies"   ? &sim.enemies
               : a == "--planets"   ? &sim.planets
               : a == "--asteroids" ? &sim.asteroids
                                    : nullptr;
  if (!field) return false;
  *field = std::max(0, std::atoi(value));
  return true;
}

bool readoptions(int argc, char** argv, options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--capacity") {
      o.capacity = true;
      continue;
    }
    if (a == "--simulation") {
      o.sim = standardsimulation();
      continue;
    }
    if (!value) return false;
    ++i;
    if (a == "--server") o.server = value;
    else if (a == "--players") o.players = std::atoi(value);
    else if (a == "--rate") o.rate = std::atof(value);
    else if (a == "--seconds") o.seconds = std::atof(value);
    else if (a == "--repeat") o.repeat = std::max(1, std::atoi(value));
    else if (a == "--flood-logins") o.floodlogins = std::atof(value);
    else if (a == "--rss-every") o.rssevery = std::atof(value);
    else if (a == "--spam") o.spam = value;
    else if (a == "--spam-rate") o.spamrate = std::atof(value);
    else if (a == "--spam-seconds") o.spamseconds = std::atof(value);
    else if (a == "--menu-probe") o.menuprobes = std::atoi(value);
    else if (a == "--flood-addresses") o.crowd.senders = std::max(0, std::atoi(value));
    else if (a == "--flood-rate") o.crowd.rate = std::max(0.0, std::atof(value));
    else if (a == "--flood-seconds") o.crowd.seconds = std::atof(value);
    else if (a == "--flood-threads") o.crowd.threads = std::max(1, std::atoi(value));
    else if (a == "--flood-message" && floodtextnamed(value, o.crowd.kind)) continue;
    else if (readsimoption(a, value, o.sim)) continue;
    else if (a == "--mode" && std::strcmp(value, "walk") == 0) o.kind = load::walk;
    else if (a == "--mode" && std::strcmp(value, "toggle") == 0) o.kind = load::toggle;
    else return false;
  }
  o.sim.owners = o.players;
  return !o.server.empty() && o.players >= 2 && o.rate > 0 && o.seconds > 0;
}

// The server's CPU a second with nobody sending (its supervisor, the simulation, the pings),
// taken before the runs; what a command or a relay costs is reported with it taken off too.
double idlerate = 0;

void report(const char* label, int players, double rate, const runresult& r) {
  const double net = r.servercpu - idlerate * r.cpuwall;
  const double relays = double(r.received);
  std::printf(
      "%-9s M=%-4d pace=%7.1f/s each  offered=%8.0f cmd/s  handled=%8.0f cmd/s  sent=%ld  "
      "expected=%ld  lost=%ld  p50=%.3f ms  p99=%.3f ms  max=%.3f ms  server cpu=%.0f us/cmd  "
      "less idle=%.0f us/cmd %.2f us/reply\n",
      label, players, rate, rate * players, r.handledrate, r.commands, r.expected, r.lost(), r.p50ms, r.p99ms, r.maxms,
      r.handled > 0 ? r.servercpu * 1e6 / double(r.handled) : 0.0, r.handled > 0 ? net * 1e6 / double(r.handled) : 0.0,
      relays > 0 ? net * 1e6 / relays : 0.0);
  std::fflush(stdout);
}

// A pace is kept when nothing is lost and the server keeps up with it: what it handled over
// the run is within 5 % of what was offered, so no backlog built up behind the buffers.
bool kept(const runresult& r, double offered) { return r.lost() == 0 && r.handledrate >= 0.95 * offered; }

// Doubles the pace until something is lost or the server falls behind, then narrows down between the last pace that lost
// nothing and the first that did.
void findcapacity(walkers& w, const options& o, int server) {
  double good = 0, bad = 0, pace = o.rate;
  runresult best;
  while (bad == 0 && pace < 1e6 / o.players) {
    runresult r = run(w, o.kind, pace, o.seconds, 2000, server);
    report("trial", o.players, pace, r);
    if (kept(r, pace * o.players)) {
      good = pace;
      best = r;
      pace *= 2;
    } else {
      bad = pace;
    }
  }
  for (int step = 0; step < 5 && bad > 0 && good > 0; ++step) {
    pace = (good + bad) / 2;
    runresult r = run(w, o.kind, pace, o.seconds, 2000, server);
    report("trial", o.players, pace, r);
    if (kept(r, pace * o.players)) {
      good = pace;
      best = r;
    } else {
      bad = pace;
    }
  }
  if (good > 0) report("capacity", o.players, good, best);
  else std::printf("capacity M=%d: even %.1f/s each was not kept\n", o.players, o.rate);
}

// The spammer's text: its command, or a step of its own for "walk" (a step number no walker
// counts).
std::string spamtext(const options& o) {
  if (o.spam != "walk") return o.spam;
  return "walk" + std::to_string(o.players + 1) + ",0,0,-1,metal";
}

// One run of the walkers with the spammer beside them, and what became of the spam.
runresult spammedrun(walkers& w, const options& o, int spamfd, int server) {
  const double spamafter = 1000;
  const int64_t start = runstart();
  spammer spam(spamfd, spamtext(o), o.spamrate, double(start - spamclock()) / 1e6 + spamafter, o.spamseconds);
  const int64_t spamend = start + int64_t((spamafter / 1e3 + o.spamseconds) * 1e9);
  runresult r = run(w, o.kind, o.rate, o.seconds, 3000, server, spamend);
  spam.finish(1000);
  const double backlog = r.lastbefore > spam.ended() ? double(r.lastbefore - spam.ended()) / 1e6 : 0;
  const double ownreplies = spam.lastreply() > spam.ended() ? double(spam.lastreply() - spam.ended()) / 1e6 : 0;
  std::printf(
      "spam      \"%s\" at %s: sent=%ld (%.0f/s) replies=%ld  backlog after the spam=%.1f ms  "
      "spammer's replies went on for %.1f ms\n",
      o.spam.c_str(), o.spamrate > 0 ? (std::to_string(long(o.spamrate)) + "/s").c_str() : "full speed", spam.sent(),
      double(spam.sent()) / o.spamseconds, spam.received(), backlog, ownreplies);
  return r;
}

// One run of the walkers with the flood from many addresses beside them, from one second in.
runresult floodedrun(walkers& w, const options& o, int port, int server) {
  crowdplan plan = o.crowd;
  plan.delayms = double(runstart() - spamclock()) / 1e6 + 1000;
  crowdflood crowd(port, plan);
  if (!crowd.ready()) {
    std::fprintf(stderr, "zload: could not open the flood's %d sockets\n", plan.senders);
    return run(w, o.kind, o.rate, o.seconds, 3000, server);
  }
  runresult r = run(w, o.kind, o.rate, o.seconds, 3000, server);
  crowd.finish();
  std::printf("flood     %d addresses x %s \"%s\" for %.0f s: sent=%ld (%.0f/s) answered=%ld\n", plan.senders,
              plan.rate > 0 ? (std::to_string(long(plan.rate)) + "/s").c_str() : "full speed", floodtextname(plan.kind),
              plan.seconds, crowd.sent(), double(crowd.sent()) / plan.seconds, crowd.answered());
  return r;
}

// The plain measurement, `repeat` times; on a shared machine the median says more than one run.
void measure(walkers& w, const options& o, int spamfd, int port, int server) {
  const char* label = o.kind == load::walk ? "walk" : "toggle";
  std::vector<runresult> runs;
  for (int i = 0; i < o.repeat; ++i) {
    runs.push_back(!o.spam.empty()       ? spammedrun(w, o, spamfd, server)
                   : o.crowd.senders > 0 ? floodedrun(w, o, port, server)
                                         : run(w, o.kind, o.rate, o.seconds, 3000, server));
    report(label, o.players, o.rate, runs.back());
  }
  if (runs.size() < 2) return;
  std::sort(runs.begin(), runs.end(), [](const runresult& a, const runresult& b) { return a.p99ms < b.p99ms; });
  report("median", o.players, o.rate, runs[runs.size() / 2]);
}

// Samples the server's memory every `every` seconds from a thread of its own while it lives.
class rsssampler {
 public:
  rsssampler(const loadworld& world, double every) : world_(world), every_(every) {
    if (every_ <= 0) return;
    std::printf("rss       start %ld kB\n", serverrss(world_));
    std::fflush(stdout);
    thread_ = std::thread([this] { sample(); });
  }
  ~rsssampler() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> hold(lock_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::printf("rss       end   %ld kB after %.0f s\n", serverrss(world_), seconds());
  }
  rsssampler(const rsssampler&) = delete;
  rsssampler& operator=(const rsssampler&) = delete;

 private:
  double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
  void sample() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!wake_.wait_for(hold, std::chrono::duration<double>(every_), [this] { return done_; })) {
      std::printf("rss       %ld kB after %.0f s\n", serverrss(world_), seconds());
      std::fflush(stdout);
    }
  }
  const loadworld& world_;
  double every_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex lock_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

void reportsimulation(const char* when, const simstate& st) {
  std::printf(
      "sim %-5s ships=%ld enemies=%ld flying=%ld moving=%ld flying ships' sectors (x+y) summed=%ld  player ships "
      "shielded=%ld shields=%ldk hulls=%ldk\n",
      when, st.ships, st.enemies, st.flying, st.moving, st.sectors, st.shielded, st.shields, st.hulls);
}

// The other client's probes, 500 a second while the list goes out, are more than a sender's
// share lets through for long (server/transport/share.h: 100 a second, 200 at most): between
// two probes its share fills again, or the later probes are shut out.
constexpr int refillms = 2500;

void probemenus(walkers& w, const options& o, int asker) {
  for (int i = 0; i < o.menuprobes; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(refillms));
    const menuprobe m = probemenu(asker, w.sockets[0], 10000);
    std::printf(
        "menu      %ld items in %.1f ms to one player; another's %ld replies meanwhile p50=%.3f ms max=%.3f ms\n",
        m.items, m.menums, m.replies, m.p50ms, m.maxms);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  if (!readoptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: zload --server PATH [--players M] [--rate STEPS] [--seconds S] [--mode walk|toggle] "
                 "[--capacity] [--repeat N] [--flood-logins N] [--simulation] [--ships N] [--flying N] "
                 "[--enemies N] [--planets N] [--asteroids N] [--rss-every S] [--spam COMMAND] [--spam-rate N] "
                 "[--spam-seconds S] [--menu-probe N] [--flood-addresses N] [--flood-rate N] "
                 "[--flood-message connecting|garbage|logins] [--flood-seconds S] [--flood-threads N]\n");
    return 2;
  }
  // A socket per walker and per flooding sender.
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  loadworld world;
  if (!prepareworld(world, o.players + (o.extra() ? 1 : 0), o.sim)) {
    std::fprintf(stderr, "zload: could not write the world\n");
    removeworld(world);
    return 1;
  }
  if (o.sim.any()) reportsimulation("start", readsimulation(world.folder));
  int status = 0;
  walkers w;
  if (!startserver(world, o.server, 10000)) {
    std::fprintf(stderr, "zload: the server did not answer\n");
    status = 1;
  } else if (!enterall(w, world.port, o.players + (o.extra() ? 1 : 0), 120000)) {
    std::fprintf(stderr, "zload: not every walker got into the game\n");
    status = 1;
  } else {
    int extrafd = -1;
    if (o.extra()) {
      extrafd = w.sockets.back();
      w.sockets.pop_back();
    }
    idlerate = idlecpu(world.server, 3);
    std::printf("idle      server cpu=%.1f ms a second\n", idlerate * 1e3);
    loginflood flood(world.port, o.floodlogins);
    rsssampler rss(world, o.rssevery);
    if (o.menuprobes > 0) probemenus(w, o, extrafd);
    else if (o.capacity) findcapacity(w, o, world.server);
    else measure(w, o, extrafd, world.port, world.server);
    if (o.floodlogins > 0)
      std::printf("flood     %ld wrong logins sent, %ld answered\n", flood.sent(), flood.answered());
    if (extrafd >= 0) w.sockets.push_back(extrafd);
  }
  closeall(w);
  stopserver(world);
  if (o.sim.any() && status == 0) reportsimulation("end", readsimulation(world.folder));
  removeworld(world);
  return status;
}
