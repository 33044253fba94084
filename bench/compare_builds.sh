#!/usr/bin/env bash
# What each build that users make costs. Builds target_benchmark and
# worst_unit_search in each benchmark preset of one platform, each in its
# own build/PRESET tree, then runs them pinned to one core, the builds in
# turn, for rounds, each round starting with another build, and prints for
# every row the median over the rounds of each build's figures, each build's
# library ÷ copy (library ÷ plain for the worst unit) ÷ the same row of the
# platform's g++ Release build, and the rows that a build makes more than
# 1.20 times slower. It also names the code, settings and JSON rows whose
# library ÷ packed pair passes 1.10 in a build.
#
# usage: bench/compare_builds.sh [--wine | --asserts] [--runs N] [--core N]
#                                [-- OPTION...]
#   --wine     the 32-bit DLL under wine, Release and RelWithDebInfo
#              (windows-release, windows-relwithdebinfo), instead of the
#              builds on the build machine: g++ Release, RelWithDebInfo,
#              MinSizeRel and None with dpkg-buildflags' flags, clang Release
#              and RelWithDebInfo
#   --asserts  the None build against the same build with -DNDEBUG
#              (bench-none, bench-none-ndebug): what the asserts cost, each
#              row flagged that passes 1.03
#   --runs     rounds (default 3)
#   --core     the core that every program is pinned to (default the last)
#   OPTION     passed on to both programs, with paths from the root of the
#              source tree: `--check bench/targets.txt` measures only the
#              rows that the targets name, `--quick` one short repetition
#
# Each run's output lies in build/compare-builds/PLATFORM/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n '/^# usage:/,/^#$/{/^#$/d;s/^# \{0,1\}//;p;}' "$0" >&2
  exit 2
}

platform=native
runs=3
core=$(($(nproc) - 1))
while (($# > 0)); do
  case $1 in
  --wine) platform=wine ;;
  --asserts) platform=asserts ;;
  --runs | --core)
    (($# > 1)) || usage
    if [[ $1 == --runs ]]; then runs=$2; else core=$2; fi
    shift
    ;;
  --)
    shift
    break
    ;;
  *) usage ;;
  esac
  shift
done
options=("$@")
cd "$root"

# The builds, the reference first, and how far a row may stand above the
# reference's before it is flagged.
case $platform in
native)
  presets=(bench bench-relwithdebinfo bench-minsizerel bench-none bench-clang
    bench-clang-relwithdebinfo)
  limit=1.20
  ;;
wine)
  presets=(windows-release windows-relwithdebinfo)
  limit=1.20
  ;;
asserts)
  presets=(bench-none-ndebug bench-none)
  limit=1.03
  ;;
esac
work=$root/build/compare-builds/$platform
rm -rf "$work"
mkdir -p "$work"

# The None builds take the distribution's flags from the environment, as a
# package build gives them; the other builds must not see them, since CMake
# takes CXXFLAGS and LDFLAGS from the environment of a first configure.
for preset in "${presets[@]}"; do
  echo "building $preset" >&2
  (if [[ $preset == bench-none* ]]; then
    eval "$(dpkg-buildflags --export=sh)"
  fi &&
    cmake --preset "$preset" >/dev/null &&
    cmake --build "build/$preset" --target target_benchmark worst_unit_search \
      >/dev/null)
done

pinned=()
if command -v taskset >/dev/null; then
  pinned=(taskset -c "$core")
else
  echo "taskset not found: the programs run unpinned" >&2
fi
run() {
  local preset=$1 program=$2
  if [[ $preset == windows-* ]]; then
    "${pinned[@]}" "$root/cmake/wine-run.sh" "build/$preset/$program.exe" \
      ${options[@]+"${options[@]}"}
  else
    "${pinned[@]}" "build/$preset/bench/$program" ${options[@]+"${options[@]}"}
  fi
}
count=${#presets[@]}
for ((r = 1; r <= runs; ++r)); do
  for program in target_benchmark worst_unit_search; do
    for ((k = 0; k < count; ++k)); do
      preset=${presets[(k + r - 1) % count]}
      echo "round $r: $preset $program" >&2
      # The status is the gate's verdict under --check: the figures count here.
      run "$preset" "$program" >"$work/$preset.$program.$r.txt" || true
    done
  done
done

echo "Builds on $platform, pinned to core $core, $runs rounds: the medians over"
echo "the rounds, and each build's first ratio ÷ that of ${presets[0]}."
echo
files=()
for preset in "${presets[@]}"; do
  for ((r = 1; r <= runs; ++r)); do
    files+=("$work/$preset.target_benchmark.$r.txt" "$work/$preset.worst_unit_search.$r.txt")
  done
done
awk -v presetList="${presets[*]}" -v limit="$limit" -F' [|] ' '
  function median(values, count,   i, j, swap) {
    for (i = 2; i <= count; ++i) {
      for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
        swap = values[j]; values[j] = values[j - 1]; values[j - 1] = swap
      }
    }
    return count % 2 ? values[(count + 1) / 2] \
                     : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  # The median over the rounds of one figure of one build, or "" if no
  # round gave it.
  function figure(program, row, column, preset,   r, values, n) {
    n = 0
    for (r = 1; r <= runs[preset]; ++r) {
      if ((program, row, column, preset, r) in value) {
        values[++n] = value[program, row, column, preset, r]
      }
    }
    return n ? median(values, n) : ""
  }
  function cell(x) { return x == "" ? "–" : sprintf("%.2f", x) }
  BEGIN {
    presets = split(presetList, preset, " ")
    codeRows["upper_case_code | 4KiB"]; codeRows["config_keys | 4KiB"]
    codeRows["upper_case_json | 4KiB"]; codeRows["upper_case_code | 256KiB"]
  }
  # Under wine the programs end their lines with CR LF.
  { sub(/\r$/, "") }
  FNR == 1 {
    table = 0; done = 0
    name = FILENAME; sub(/.*\//, "", name); sub(/[.]txt$/, "", name)
    split(name, part, "."); build = part[1]; program = part[2]; run = part[3]
    if (run > runs[build]) runs[build] = run
  }
  # The first table of each run: the harness rows by text and size, the
  # worst unit by size, whatever unit each build found worst.
  !done && /^[|] (text [|] size|size [|] unit) [|]/ {
    table = 1
    header = substr($0, 3, length($0) - 4)
    columns = split(header, head, / [|] /)
    for (c = 3; c <= columns; ++c) {
      if (!((program, head[c]) in known)) {
        known[program, head[c]]; column[program, ++columnCount[program]] = head[c]
      }
      at[c] = head[c]
    }
    getline
    next
  }
  table && !/^[|]/ { table = 0; done = 1 }
  table {
    line = substr($0, 3, length($0) - 4)
    split(line, field, / [|] /)
    row = program == "worst_unit_search" ? "worst unit | " field[1] \
                                         : field[1] " | " field[2]
    if (!((program, row) in seen)) { seen[program, row]; rows[program, ++rowCount[program]] = row }
    for (c = 3; c <= columns; ++c) {
      if (field[c] ~ /^[0-9]/) value[program, row, at[c], build, run] = field[c] + 0
    }
  }
  END {
    split("target_benchmark worst_unit_search", programs, " ")
    for (g = 1; g <= 2; ++g) {
      program = programs[g]
      if (!rowCount[program]) continue
      first = column[program, 1]
      printf "%s, %s:\n\n| text | size |", program, first
      rule = "|---|---|"
      for (p = 1; p <= presets; ++p) { printf " %s |", preset[p]; rule = rule "---|" }
      for (p = 2; p <= presets; ++p) { printf " %s ÷ %s |", preset[p], preset[1]; rule = rule "---|" }
      print " above " limit " |"; print rule "---|"
      for (i = 1; i <= rowCount[program]; ++i) {
        row = rows[program, i]
        line = "| " row " |"
        for (p = 1; p <= presets; ++p) {
          m[p] = figure(program, row, first, preset[p]); line = line " " cell(m[p]) " |"
        }
        over = ""
        for (p = 2; p <= presets; ++p) {
          q = m[p] != "" && m[1] > 0 ? m[p] / m[1] : ""
          line = line " " cell(q) " |"
          # Flagged as printed, to two places.
          if (q != "" && cell(q) + 0 > limit + 0) {
            over = over (over == "" ? "" : ", ") preset[p]
            flagged[++flags] = sprintf("%s | %s: %s is %.2f times %s", program, row, preset[p], q, preset[1])
          }
        }
        print line " " over " |"
      }
      print ""
      for (c = 2; c <= columnCount[program]; ++c) {
        name = column[program, c]
        printf "%s, %s:\n\n| text | size |", program, name
        rule = "|---|---|"
        for (p = 1; p <= presets; ++p) { printf " %s |", preset[p]; rule = rule "---|" }
        print ""; print rule
        for (i = 1; i <= rowCount[program]; ++i) {
          row = rows[program, i]
          line = "| " row " |"; any = 0
          for (p = 1; p <= presets; ++p) {
            x = figure(program, row, name, preset[p]); any = any || x != ""
            line = line " " cell(x) " |"
            if (name == "library ÷ packed pair" && row in codeRows && x != "" && cell(x) + 0 > 1.10) {
              packed[++packedFlags] = sprintf("%s: %s %.2f", row, preset[p], x)
            }
          }
          if (any) print line
        }
        print ""
      }
    }
    print "Rows above " limit " times " preset[1] ":" (flags ? "" : " none")
    for (i = 1; i <= flags; ++i) print "  " flagged[i]
    print "Code, settings and JSON rows above 1.10 on library ÷ packed pair:" (packedFlags ? "" : " none")
    for (i = 1; i <= packedFlags; ++i) print "  " packed[i]
  }' "${files[@]}"
