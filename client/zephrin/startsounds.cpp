/*
 * Loads the shared sounds from fixed files into handles and numbered slots of the client state,
 * and gives them back at the end. Loading and releasing the slots walk the same table, so a row
 * added there is covered by both. A handle of 0 means no sound, and releasing one resets it to 0.
 * The loaders store over old handles without freeing them, so they expect none to be held.
 */
#include "startsounds.h"

#include <string>

namespace {

struct slotfile {
  int slot;
  const char* file;
};

const slotfile plainslots[] = {
    {slotmenumusic, "sounds/menu.ogg"},
    {slotmenumove, "sounds/menumove.ogg"},
    {slotmenuselect, "sounds/menuselect.ogg"},
    {slotchat, "sounds/chat.ogg"},
    {slotengine, "sounds/engine.ogg"},
    {slotaiming, "sounds/aiming.ogg"},
    {slotfusionjump, "sounds/fusionjump.ogg"},
    {slottramstart, "sounds/tramstart.ogg"},
    {slottram, "sounds/tram.ogg"},
    {slottramstop, "sounds/tramstop.ogg"},
    {slotdistantdestroy, "sounds/distantdestroy.ogg"},
    {slottargetlocked, "sounds/targetlocked.ogg"},
    {slotphased, "sounds/phased.ogg"},
    {slotpm, "sounds/pm.ogg"},
    {slotsuitupgrade, "sounds/suitupgrade.ogg"},
    {slottractor, "sounds/tractor.ogg"},
    {slottractorin, "sounds/tractorin.ogg"},
    {slotgetitem, "sounds/getitem.ogg"},
};

void release(clientstate& c, soundhandle& s) {
  if (s != 0) c.fsl().fslFreeSound(s, true);
  s = 0;
}

void releaseall(clientstate& c, table<soundhandle>& sounds) {
  for (soundhandle& s : sounds) release(c, s);
  sounds.clear();
}

}  // namespace

void loadpositionalsounds(clientstate& c) {
  freesl& fsl = c.fsl();
  c.pasound = fsl.fslLoadSound("sounds/pa.ogg");
  // Emptied first so that step1 is number 1 and step2 number 2; footstep sends that number to the
  // server in its "walk" message.
  c.stepsounds.clear();
  c.stepsounds.append(fsl.fslLoadSound("sounds/step1.ogg"));
  c.stepsounds.append(fsl.fslLoadSound("sounds/step2.ogg"));
  c.explodesounds.clear();
  for (const char* f : {"sounds/explode1fx.ogg", "sounds/explode2fx.ogg", "sounds/explode3fx.ogg"})
    c.explodesounds.append(fsl.fslLoadSound(f));
  c.liftsound = fsl.fslLoadSound("sounds/cargolift.ogg");
  fsl.fslSoundSetLooping(c.liftsound, true);
  c.liftstartsound = fsl.fslLoadSound("sounds/cargoliftstart.ogg");
  c.liftstopsound = fsl.fslLoadSound("sounds/cargoliftfinish.ogg");
  c.bumpsound = fsl.fslLoadSound("sounds/wallfx.ogg");
}

void loadplainslots(clientstate& c) {
  for (const slotfile& s : plainslots) c.sounds().load(s.slot, s.file, s.slot == slotmenumusic);
}

void loadprobesound(clientstate& c) {
  c.probesound = c.fsl().fslLoadSound("sounds/probing.ogg");
  c.fsl().fslSoundSetLooping(c.probesound, true);
}

void releaseallsounds(clientstate& c) {
  c.fsl().fslSoundStopAllSounds();
  for (soundhandle* s : {&c.pasound, &c.liftsound, &c.liftstartsound, &c.liftstopsound, &c.bumpsound, &c.probesound,
                         &c.firesound, &c.walksound, &c.effectsound})
    release(c, *s);
  // Only a copy of a handle in stepsounds, so it is zeroed and not released; releasing both would
  // free one sound twice.
  c.stepsound = 0;  // one of stepsounds
  releaseall(c, c.stepsounds);
  releaseall(c, c.explodesounds);
  releaseall(c, c.consolesounds);
  // The rows stay in their tables with handle 0, on which soundpointsturn would load the sound
  // again.
  for (soundpoint& p : c.soundpoints) release(c, p.handle);
  for (enemy& e : c.enemies)
    for (soundhandle* s : {&e.attacksound, &e.idlesound, &e.spawnsound, &e.diesound, &e.hitsound}) release(c, *s);
  c.sounds().stopall();
  for (const slotfile& s : plainslots) c.sounds().release(s.slot);
  // This slot is filled by enterroom and is not in plainslots, so it needs its own release.
  if (c.roomambience != noslot) c.sounds().release(c.roomambience);
  c.roomambience = noslot;
}
