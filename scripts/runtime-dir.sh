# Sourced by the scripts that run the program's code in a build folder: the build (which takes
# the manual's pictures), the tests and the benches. Qt keeps its runtime files in
# XDG_RUNTIME_DIR; a session without one (a CI runner, a remote shell) makes it warn and share
# /tmp/runtime-$USER with every other run. Such a run gets a private folder inside the build
# folder; a session's own XDG_RUNTIME_DIR is kept.
#
#   use_runtime_dir FOLDER
use_runtime_dir() {
  [ -z "${XDG_RUNTIME_DIR:-}" ] || return 0
  mkdir -p "$1/runtime"
  chmod 0700 "$1/runtime"
  XDG_RUNTIME_DIR=$(cd "$1/runtime" && pwd)
  export XDG_RUNTIME_DIR
}
