#!/bin/sh
# Runs a 32-bit Windows program under wine with the mingw-w64 C++ runtime DLLs
# on its search path, quietly and without wine's installer dialogs.
gcc_dir=$(dirname "$(i686-w64-mingw32-g++-posix -print-libgcc-file-name)")
WINEPATH="$gcc_dir;/usr/i686-w64-mingw32/lib"
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH WINEDEBUG WINEDLLOVERRIDES
exec wine "$@"
