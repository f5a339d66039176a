#pragma once

namespace hari::app {

/// The `hari` command line: `run`, `validate` and `--help`. Returns the exit code.
int runCli(int argc, char** argv);

} // namespace hari::app
