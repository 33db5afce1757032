/*
 * Checks the name and `dir` before touching the web folder; an empty `dir` would otherwise give a
 * path at the root, "/" + name.
 */
#include "publish.h"

#include "files.h"
#include "world.h"
#include "worldpaths.h"
#include "worldwrite.h"

bool publish(const std::string& source, const std::string& name) {
  if (dir.empty() || !isplainname(name)) return false;
  return copyfile(source, dir + "/" + name);
}

bool publishmap(const std::string& folder, const std::string& area) {
  // mappath receives the bare area name, so it is tested before publish tests the longer one.
  if (!isplainname(area)) return false;
  return publish(mappath(folder, area), area + ".ship");
}

bool unpublish(const std::string& name) {
  if (dir.empty() || !isplainname(name)) return true;
  return removeworldfile(dir + "/" + name);
}
