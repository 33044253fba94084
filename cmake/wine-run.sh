#!/bin/sh
# Runs a 32-bit Windows program under wine, quietly and without wine's
# installer dialogs. The mingw-w64 C++ runtime DLLs are put on its search path,
# unless the first argument is --dlls-beside-only: then the program finds only
# the DLLs beside it, as on a Windows machine without the toolchain.
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG WINEDLLOVERRIDES
if [ "${1-}" = --dlls-beside-only ]; then
  shift
  unset WINEPATH
else
  gcc_dir=$(dirname "$(i686-w64-mingw32-g++-posix -print-libgcc-file-name)")
  WINEPATH="$gcc_dir;/usr/i686-w64-mingw32/lib"
  export WINEPATH
fi
exec wine "$@"
