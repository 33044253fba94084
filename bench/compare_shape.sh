#!/usr/bin/env bash
# What one shape of the substitution buys. Builds target_benchmark twice, in
# two build trees: from the committed sources (the baseline) and from a copy
# of them with PATCH applied (the variant). Then runs the two programs in
# turn, pinned to one core, for paired runs, the first of each pair
# alternating, and prints for every row of each run baseline ÷ copy, variant
# ÷ copy (library ÷ copy of each build) and variant ÷ baseline, then each
# row's medians over the runs, with both builds' library ÷ packed pair and
# library ÷ packed pair per call.
#
# usage: bench/compare_shape.sh [--wine] [--runs N] [--core N] PATCH
#                               [-- OPTION...]
#   PATCH    the change of one shape, against the committed sources, as
#            `git diff > bench/shapes/NAME.patch` writes it
#   --wine   the 32-bit DLL under wine (the windows-release preset) instead
#            of the build machine (the bench preset)
#   --runs   paired runs (default 5, as a shape is kept by)
#   --core   the core that both programs are pinned to (default the last)
#   OPTION   passed on to target_benchmark, with paths from the root of the
#            source tree: `--check bench/targets.txt` measures only the rows
#            that the targets name
#
# The copies and their builds lie in build/shapes/PRESET/NAME/, and each run's
# output beside them. A patch that changes nothing but a comment builds the
# same code, and its variant ÷ baseline shows the noise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n '/^# usage:/,/^#$/{/^#$/d;s/^# \{0,1\}//;p;}' "$0" >&2
  exit 2
}

wine=false
runs=5
core=$(($(nproc) - 1))
patch=
while (($# > 0)); do
  case $1 in
  --wine) wine=true ;;
  --runs | --core)
    (($# > 1)) || usage
    if [[ $1 == --runs ]]; then runs=$2; else core=$2; fi
    shift
    ;;
  --)
    shift
    break
    ;;
  -*) usage ;;
  *)
    [[ -z $patch ]] || usage
    patch=$(realpath "$1")
    ;;
  esac
  shift
done
[[ -f $patch ]] || usage
options=("$@")
cd "$root"

name=$(basename "$patch" .patch)
if $wine; then
  preset=windows-release program=target_benchmark.exe
else
  preset=bench program=bench/target_benchmark
fi
work=$root/build/shapes/$preset/$name

# The committed sources, once as they are and once with the patch applied,
# each with its build tree inside (the presets build in the source tree).
rm -rf "$work"
for build in baseline variant; do
  mkdir -p "$work/$build"
  git -C "$root" archive HEAD | tar -x -C "$work/$build"
done
patch -p1 --batch --forward --fuzz=0 --quiet -d "$work/variant" <"$patch"
for build in baseline variant; do
  (cd "$work/$build" &&
    cmake --preset $preset -D BUILD_TESTING=OFF >/dev/null &&
    cmake --build build/$preset --target target_benchmark worst_unit_search \
      >/dev/null)
done

pinned=()
if command -v taskset >/dev/null; then
  pinned=(taskset -c "$core")
else
  echo "taskset not found: the programs run unpinned" >&2
fi
run() {
  local executable=$work/$1/build/$preset/$program
  if $wine; then
    "${pinned[@]}" "$root/cmake/wine-run.sh" "$executable" "${options[@]}"
  else
    "${pinned[@]}" "$executable" "${options[@]}"
  fi
}
for ((r = 1; r <= runs; ++r)); do
  order=(baseline variant)
  ((r % 2 == 1)) || order=(variant baseline)
  for build in "${order[@]}"; do
    echo "run $r: $build" >&2
    # The status is the gate's verdict under --check: the figures count here.
    run "$build" >"$work/$build-$r.txt" || true
  done
done

# Each run's first table, by row in its order: library ÷ copy and library ÷
# packed pair of each build, then the medians over the runs, the measure a
# shape is kept by.
echo "$name ($preset build, pinned to core $core): library ÷ copy of the"
echo "committed sources (baseline) and with $(basename "$patch") (variant)."
echo
awk -v runs="$runs" -F' [|] ' '
  function median(values, count,   i, j, swap) {
    for (i = 2; i <= count; ++i) {
      for (j = i; j > 1 && values[j - 1] > values[j]; --j) {
        swap = values[j]; values[j] = values[j - 1]; values[j - 1] = swap
      }
    }
    return count % 2 ? values[(count + 1) / 2] \
                     : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  FNR == 1 { table = 0; run = FILENAME; sub(/.*-/, "", run); sub(/[.]txt$/, "", run) }
  /^[|] text [|] size [|] library ÷ copy/ { table = 1; getline; next }
  table && !/^[|]/ { table = 0 }
  table {
    key = substr($1, 3) " | " $2
    if (!(key in seen)) { seen[key] = 1; rows[++count] = key }
    build = FILENAME ~ /\/baseline-[0-9]+[.]txt$/ ? "baseline" : "variant"
    ratio[key, run, build] = $3
    pair[key, run, build] = $8
    perCall[key, run, build] = $9
  }
  END {
    header = "| text | size |"; rule = "|---|---|"
    for (r = 1; r <= runs; ++r) {
      header = header " run " r ": baseline ÷ copy | variant ÷ copy | variant ÷ baseline |"
      rule = rule "---|---|---|"
    }
    print header; print rule
    for (i = 1; i <= count; ++i) {
      line = "| " rows[i] " |"
      for (r = 1; r <= runs; ++r) {
        b = ratio[rows[i], r, "baseline"]; v = ratio[rows[i], r, "variant"]
        line = line sprintf(" %s | %s | %.3f |", b, v, b > 0 ? v / b : 0)
      }
      print line
    }
    print ""
    print "Medians over the " runs " runs (– where the row has no packed pair):"
    print ""
    print "| text | size | baseline ÷ copy | variant ÷ copy | variant ÷ baseline | baseline ÷ packed pair | variant ÷ packed pair | baseline ÷ packed pair per call | variant ÷ packed pair per call |"
    print "|---|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= count; ++i) {
      for (r = 1; r <= runs; ++r) {
        b = ratio[rows[i], r, "baseline"]; v = ratio[rows[i], r, "variant"]
        bc[r] = b + 0; vc[r] = v + 0; vb[r] = b > 0 ? v / b : 0
        bp[r] = pair[rows[i], r, "baseline"] + 0
        vp[r] = pair[rows[i], r, "variant"] + 0
        bq[r] = perCall[rows[i], r, "baseline"] + 0
        vq[r] = perCall[rows[i], r, "variant"] + 0
      }
      paired = pair[rows[i], 1, "baseline"] ~ /^[0-9]/
      printf "| %s | %.2f | %.2f | %.3f | %s | %s | %s | %s |\n", rows[i],
        median(bc, runs), median(vc, runs), median(vb, runs),
        paired ? sprintf("%.2f", median(bp, runs)) : "–",
        paired ? sprintf("%.2f", median(vp, runs)) : "–",
        paired ? sprintf("%.2f", median(bq, runs)) : "–",
        paired ? sprintf("%.2f", median(vq, runs)) : "–"
    }
  }' "$work"/baseline-*.txt "$work"/variant-*.txt
