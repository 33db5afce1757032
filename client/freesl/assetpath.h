// Sound and script paths that come from the server or a map: a path is refused when it is
// absolute or holds "..", so that nothing outside the client's folder is ever opened. Empty
// paths are refused too.
#pragma once
#include <string_view>

bool issafeassetpath(std::string_view path);
