// The game loop. A turn handles one server message (in the frame), carries the lift ride on,
// moves and fights the enemies, keeps the player's own sounds at the player, enters rooms,
// turns sound points on and off and reads the game keys. Every list is looked up again after
// anything that can poll the connection: a message may reload the map or release enemies in
// the middle of it.
#include "game.h"

#include "clientstate.h"
#include "crashhook.h"
#include "downloads.h"
#include "frame.h"
#include "gameplace.h"
#include "shipmodel.h"

void gameturn(clientstate& c) {
  CLIENTSTEP();
  fetchmissingareafiles(c);
  CLIENTSTEP();
  liftturn(c);
  CLIENTSTEP();
  c.fsl().fslSetListenerPosition(float(c.posx), float(c.posy), float(c.posz));
  enemiesturn(c);
  CLIENTSTEP();
  if (c.firesound != 0) c.fsl().fslSoundSetPosition(c.firesound, float(c.firex), float(c.firey), float(c.firez));
  for (soundhandle h : c.stepsounds) atplayer(c, h);
  atplayer(c, c.liftsound);
  atplayer(c, c.liftstartsound);
  atplayer(c, c.liftstopsound);
  atplayer(c, c.bumpsound);
  c.fsl().fslUpdate();
  CLIENTSTEP();
  roomsturn(c);
  CLIENTSTEP();
  soundpointsturn(c);
  atplayer(c, c.pasound);
  CLIENTSTEP();
  gamekeys(c);
}

void rungame(clientstate& c) {
  // However the game is left (another base screen, the program's end), an area file still on
  // its way is dropped: nothing looks at it out of the game, and its file is never written.
  struct leaving {
    clientstate& c;
    ~leaving() { abandonareafetch(c); }
  } dropfetch{c};
  c.currentroom = -1;
  c.sounds().setvolume(slotengine, 0);
  c.sounds().setfrequency(slotengine, 44200);
  c.sounds().play(slotengine, true);
  c.sounds().stop(slotmenumusic);
  c.sounds().setvolume(slotengine, 0);
  screenloop(c, framekind::full, [&] {
    gameturn(c);
    return true;
  });
}
