// The ends of the scouting probes over a small world with a manual clock and scripted draws:
// the planet survey, the surface mapping and the sector count.
#include <gtest/gtest.h>

#include <filesystem>

#include "simworld.h"
#include "tick.h"
#include "world.h"

using texts = std::vector<std::string>;

// Lets probes of three kinds run out under shiphandle and checks what the crew is told and what is
// written. Kind 1 counts the sector, kind 2 writes a planet's header file and kind 3 adds a
// surface to that file, so mapping depends on an earlier survey. The ship and the planets share
// one position, which leaves the sector to tell the planets apart. Whether it succeeds or fails, a
// finished probe sets probing back to 0 and sends stopprobe.
class probes : public simworld {
 protected:
  // A ship at (5, 6, 7) of sector (200, 0, 0) whose probe of `kind` was launched at 1000 for
  // 500 ms, with one player aboard.
  int32_t probingship(int32_t kind) {
    ship& s = ships.append();
    s.name = "kestrel";
    s.hull = 1000;
    s.maxhull = 1000;
    s.secx = 200;
    s.x = 5;
    s.y = 6;
    s.z = 7;
    // The ship sits at a planet's exact position, where one without a running drive would start to
    // fall and send warnings of its own.
    s.fusionrunning = 1;
    s.miningtimer = 600;
    s.probing = kind;
    s.probetimer = 500;
    // Launched at 1000 for 500 ms, the probe is still out at 1500 and ends at 1501.
    s.probetimer2 = 1000;
    const int32_t index = int32_t(ships.size());
    long p = onlineplayer(56001, "ann lee");
    players[p].curship = index;
    players[p].area = "kestrel";
    return index;
  }
  // The position is the same for each planet and equals the ship's, so a test chooses a fitting or
  // unfitting planet by secx and class alone.
  static int32_t addplanet(const std::string& name, float secx, const std::string& class_ = "m") {
    planet& p = planets.append();
    p.name = name;
    p.x = 5;
    p.y = 6;
    p.z = 7;
    p.secx = secx;
    p.class_ = class_;
    p.type = "planet";
    p.atmosphere = "oxygen";
    return int32_t(planets.size());
  }
};

// ---------------------------------------------------------------- survey

TEST_F(probes, ASurveyWaitsForItsTimeThenWritesTheHeaderOfThePlanetOfThisSector) {
  int32_t s = probingship(2);
  addplanet("kelos", 200);
  // A search by position alone, or one that kept the last match, would pick this planet.
  addplanet("far kelos", 300);  // same position, later in table order, but another sector
  shiphandle(at(1500));
  EXPECT_EQ(taketexts(), texts{});
  EXPECT_EQ(ships[s].probing, 2);
  shiphandle(at(1501));
  EXPECT_EQ(taketexts(),
            (texts{"stopprobe", "status Survey of planetary body complete. Planet logged and ready to be examined."}));
  EXPECT_EQ(ships[s].probing, 0);
  EXPECT_FALSE(exists("planets/far kelos.ship"));
  // The order of the fields and the CRLF line ends are part of the check, and whole numbers are
  // written without decimals.
  EXPECT_EQ(get("planets/kelos.ship"),
            "x 5\r\ny 6\r\nz 7\r\nsecx 200\r\nsecy 0\r\nsecz 0\r\ntype planet\r\natmosphere oxygen\r\nclass m\r\n");
}

// In both rows the status comes before stopprobe, the reverse of a successful survey.
TEST_F(probes, ASurveyFindsNothingWhenThePlanetIsLoggedOrInAnotherSector) {
  struct row {
    const char* what;
    float secx;
    bool logged;
  };
  for (const row& r : {row{"another sector", 300, false}, row{"already logged", 200, true}}) {
    SCOPED_TRACE(r.what);
    ships.clear();
    players.clear();
    planets.clear();
    int32_t s = probingship(2);
    addplanet("kelos", r.secx);
    if (r.logged) put("planets/kelos.ship", "x 5\r\n");
    shiphandle(at(2000));
    EXPECT_EQ(taketexts(), (texts{"status Unable to continue.", "stopprobe"}));
    EXPECT_EQ(ships[s].probing, 0);
    // A failed survey creates no file, and the check below shows that an existing one keeps its
    // content.
    EXPECT_EQ(exists("planets/kelos.ship"), r.logged);
    if (r.logged) {
      EXPECT_EQ(get("planets/kelos.ship"), "x 5\r\n");
    }
    // The files outlive the tables cleared above, so they are removed here; otherwise a logged
    // planet could leak into the next row.
    std::filesystem::remove_all("planets");
  }
}

// ---------------------------------------------------------------- mapping

TEST_F(probes, AMappingAppendsTheSurfaceAndAddsTheLanding) {
  int32_t s = probingship(3);
  int32_t p = addplanet("kelos", 200);
  // Mapping needs the file of an earlier survey. Its one line must still be at the front of the
  // result, since the surface is appended.
  put("planets/kelos.ship", "x 5\r\n");
  script({{1, 3000, 5}, {1, 3, 2}});  // room length, room sound
  shiphandle(at(2000));
  EXPECT_EQ(drawsleft(), 0u);
  EXPECT_EQ(taketexts(), (texts{"stopprobe", "status Planet mapt and ready for landing."}));
  EXPECT_EQ(ships[s].probing, 0);
  ASSERT_EQ(planets[p].landings.size(), 1);
  // The drawn length 5 covers x 0 to 4, so the landing's largest x is 5 - 1 = 4. The landing goes
  // into the table in the same pass, with no reload of the file.
  EXPECT_EQ(planets[p].landings[1], (landing{0, 0, 0, 4, 0}));
  EXPECT_EQ(get("planets/kelos.ship"),
            "x 5\r\n\r\nroom\r\nroomx 0\r\nroomy 0\r\nroomz 0\r\nroomlengthx 5\r\nroomlengthy 0\r\nroomtype sand\r\n"
            "roomenv city\r\nroomsound sounds/room38.ogg\r\nendroom\r\n"
            "wall\r\nwallx -1\r\nwally -1\r\nwallz 0\r\nwalllength 0\r\nwallside 1\r\nendwall\r\n"
            "wall\r\nwallx -1\r\nwally -1\r\nwallz 0\r\nwalllength 5\r\nendwall\r\n"
            "wall\r\nwallx 5\r\nwally -1\r\nwallz 0\r\nwalllength 0\r\nendwall\r\n"
            "wall\r\nwallx -1\r\nwally 0\r\nwallz 0\r\nwalllength 5\r\nendwall\r\n"
            "landing\r\nlandingx 0\r\nlandingy 0\r\nlandingz 0\r\nlandingmaxx 4\r\nendlanding\r\n");
}

// Each row breaks one condition and keeps the others: class, survey file, no landing yet, and
// sector. No draws are scripted, as the refusal comes before a room is drawn.
TEST_F(probes, AMappingWithoutAFittingPlanetAddsNothing) {
  struct row {
    const char* what;
    const char* class_;
    bool logged;
    bool landed;
    float secx;
  };
  for (const row& r : {row{"not breathable", "k", true, false, 200}, row{"not surveyed", "m", false, false, 200},
                       row{"already mapped", "m", true, true, 200}, row{"another sector", "m", true, false, 300}}) {
    SCOPED_TRACE(r.what);
    ships.clear();
    players.clear();
    planets.clear();
    int32_t s = probingship(3);
    int32_t p = addplanet("kelos", r.secx, r.class_);
    if (r.landed) planets[p].landings.append(landing{0, 0, 0, 9, 0});
    if (r.logged) put("planets/kelos.ship", "x 5\r\n");
    shiphandle(at(2000));
    EXPECT_EQ(taketexts(), (texts{"stopprobe", "status Mapping failed."}));
    EXPECT_EQ(ships[s].probing, 0);
    // A planet that had a landing keeps that one, and the others gain none.
    EXPECT_EQ(planets[p].landings.size(), r.landed ? 1 : 0);
    if (r.logged) {
      EXPECT_EQ(get("planets/kelos.ship"), "x 5\r\n");
    }
    std::filesystem::remove_all("planets");
  }
}

// ---------------------------------------------------------------- sector count

TEST_F(probes, ASectorCountTellsThePlanetsAndNamedAsteroidsOfTheSector) {
  // Two of the three planets lie in the ship's sector. Of the asteroids there, the one without a
  // name is left out, so both counts come to 2.
  int32_t s = probingship(1);
  addplanet("kelos", 200);
  addplanet("brin", 200);
  addplanet("far kelos", 300);
  for (const char* name : {"rock 1", "", "rock 3"}) {
    asteroid& a = asteroids.append();
    a.name = name;
    a.secx = 200;
  }
  asteroids.append().secx = 0;
  shiphandle(at(2000));
  EXPECT_EQ(taketexts(),
            (texts{"stopprobe",
                   "status Survey data for sector complete. Number of planets, 2: Number of asteroids, 2"}));
  EXPECT_EQ(ships[s].probing, 0);
}
