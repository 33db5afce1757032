#include "publish.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files.h"
#include "world.h"
#include "worldpaths.h"

bool publish(const std::string& source, const std::string& name) {
  if (dir.empty() || !isplainname(name)) return false;
  return copyfile(source, dir + "/" + name);
}

bool publishmap(const std::string& folder, const std::string& area) {
  if (!isplainname(area)) return false;
  return publish(mappath(folder, area), area + ".ship");
}

bool unpublish(const std::string& name) {
  if (dir.empty() || !isplainname(name)) return true;
  const std::string path = dir + "/" + name;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  std::fprintf(stderr, "zephrinserver: cannot remove %s: %s\n", path.c_str(), std::strerror(errno));
  return false;
}
