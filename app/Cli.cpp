#include "app/Cli.h"

namespace hari::app {

int runCli(int, char**) { return 0; }

} // namespace hari::app
