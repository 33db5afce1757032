// Map and player files come from the server's host by HTTP: "http://<serverhost>" and the
// path "/" + serverdir + "/" + name, the whole address percent-encoded, into the client's own
// download folder. Only plain names ever become file names.
#pragma once
#include <string>
#include <string_view>

#include "clientstate.h"

// Percent-encodes every byte outside the unreserved set, "/" and ":" (so blanks are escaped
// and the address keeps its shape).
std::string percentencode(std::string_view text);
// The address of `name` in the server's web folder.
std::string serverfileurl(const clientstate& c, std::string_view name);
// Fetches `name` from the server's web folder into the download folder under the same name,
// blocking (for seconds at most: the downloader's bounds). False when `name` is not a plain
// name or the file did not arrive; a failure is logged with the address and why.
bool fetchserverfile(clientstate& c, const std::string& name);
// Begins fetching `name` from the server's web folder in the background (the downloader's
// begin), abandoning the area file that was on its way; its address is kept in `areafetch`
// until areafetchstate() tells its end. False when `name` is not a plain name or the
// download could not begin.
bool beginareafetch(clientstate& c, const std::string& name);
// Looks, without waiting, at the area file begun: running, then arrived or failed once (a
// file that arrives is logged as arrived at last).
fetchstate areafetchstate(clientstate& c);
// Drops the area file on its way, if any: nothing of it is written.
void abandonareafetch(clientstate& c);
// Fetches the map of `area` ("<area>.ship"); when it does not arrive the player is told once.
bool fetchareamap(clientstate& c, const std::string& area);
// Where a downloaded file lives.
std::string downloadedfile(const clientstate& c, const std::string& name);
