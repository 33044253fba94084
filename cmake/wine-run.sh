#!/bin/sh
# Runs a 32-bit Windows program under wine, quietly and without wine's
# installer dialogs. The mingw-w64 C++ runtime DLLs are put on its search path,
# unless the first argument is --dlls-beside-only: then the program finds only
# the DLLs beside it, as on a Windows machine without the toolchain.
# Wine ends a program that lacks a DLL with status 53 and no word, so the
# DLLs that the program imports, itself or through the DLLs it finds, and
# that lie neither beside it, nor on its path, nor among wine's own, are
# named first.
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

# Prints the first file named $1 (in any case) in the folders that follow.
find_dll() {
  name=$1
  shift
  for dir in "$@"; do
    [ -d "$dir" ] && find "$dir" -maxdepth 1 -iname "$name" -print -quit |
      grep . && return 0
  done
  return 1
}

report_missing_dlls() {
  program=$1
  old_ifs=$IFS
  IFS=';'
  # shellcheck disable=SC2086 # WINEPATH is a list of folders split at ';'.
  set -- "$(dirname "$program")" ${WINEPATH-}
  IFS=$old_ifs
  wine_prefix=${WINEPREFIX:-$HOME/.wine}
  wine_dirs="/usr/lib/i386-linux-gnu/wine/i386-windows /usr/lib/wine/i386-windows
    $wine_prefix/drive_c/windows/syswow64 $wine_prefix/drive_c/windows/system32"
  modules=$program
  seen=" "
  while [ -n "$modules" ]; do
    module=${modules%%
*}
    case $modules in *"
"*) modules=${modules#*
} ;; *) modules= ;; esac
    for name in $(i686-w64-mingw32-objdump -p "$module" 2>/dev/null |
      sed -n 's/^[[:space:]]*DLL Name: //p'); do
      key=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]')
      case $seen in *" $key "*) continue ;; esac
      seen="$seen$key "
      if found=$(find_dll "$name" "$@"); then
        modules="$modules${modules:+
}$found"
      elif ! find_dll "$name" $wine_dirs >/dev/null; then
        echo "wine-run.sh: $(basename "$module") imports $name, which lies" \
          "neither beside $(basename "$program") nor on its path" >&2
      fi
    done
  done
}

# Wine makes its prefix on the first run in it, and programs that start at
# once in a prefix not made yet race to make it (wine's "chdir to
# .../server-...: No such file or directory"). So the first run makes it,
# under a lock that the others wait on: test programs also run when ctest
# starts, as gtest_discover_tests lists their tests, so this comes before any
# of them.
make_prefix() {
  prefix=${WINEPREFIX:-$HOME/.wine}
  [ -f "$prefix/system.reg" ] && return 0
  mkdir -p "$(dirname "$prefix")" || return 1
  (
    flock 9 || exit 1
    if [ ! -f "$prefix/system.reg" ]; then
      wineboot --init && wineserver --wait
    fi
  ) 9>"$prefix.lock"
}

make_prefix || {
  echo "wine-run.sh: could not make the wine prefix ${WINEPREFIX:-$HOME/.wine}" >&2
  exit 1
}
if [ -f "${1-}" ]; then
  report_missing_dlls "$1"
fi
exec wine "$@"
