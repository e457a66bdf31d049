#pragma once
// Where an installed program finds its asset pack: beside itself, under the prefix it went to.

#include <string>

// The asset pack of an installed program (<prefix>/share/quorvane for <prefix>/bin/quorvane, as the
// build's install rules place them), found from where the running executable lies; "" when the
// program does not run from an install (a build tree), or when it cannot tell.
std::string installedAssetsDir();
