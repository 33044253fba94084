#!/usr/bin/env python3
"""Writes the benchmark program's JSON results as the ratio table of
bench/README.md, between its <!-- results --> markers.

usage: ratio_table.py RESULTS.json README.md COMPILER
"""
import json
import sys

CASES = ["library", "plain", "restart_at_0", "absl", "boost", "regex"]


def main(results_path, readme_path, compiler):
    with open(results_path) as results_file:
        results = json.load(results_file)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    times = {}
    # Rows in the order the program registers its cases, whatever order the
    # repetitions ran in.
    row_order = {}
    for run in results["benchmarks"]:
        if run.get("aggregate_name", "median") != "median":
            continue
        name = run["run_name"]
        times[name] = run["real_time"] * scale[run["time_unit"]]
        parts = name.split("/")
        if len(parts) == 3:
            row = tuple(parts[:2])
            order = run["family_index"]
            row_order[row] = min(order, row_order.get(row, order))
    rows = sorted(row_order, key=row_order.get)

    def ratio(a, b):
        if a not in times or b not in times:
            return "–"
        return f"{times[a] / times[b]:.2f}"

    context = results["context"]
    lines = [
        f"Machine: {context['num_cpus']} cores at {context['mhz_per_cpu']} MHz;"
        f" {compiler}; Release build. Each figure is a ratio of the medians"
        " of one run's repetitions (lower is faster for ÷ copy and for"
        " library ÷ plain, higher means the library is faster for"
        " absl ÷ library).",
        "",
        "| text | size | library ÷ copy | plain ÷ copy | restart at 0 ÷ copy"
        " | absl ÷ copy | boost ÷ copy | regex ÷ copy | library ÷ plain"
        " | absl ÷ library |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    for shape, size in rows:
        row = f"{shape}/{size}"
        cells = [ratio(f"{row}/{case}", f"{row}/copy") for case in CASES]
        cells.append(ratio(f"{row}/library", f"{row}/plain"))
        cells.append(ratio(f"{row}/absl", f"{row}/library"))
        lines.append(f"| {shape} | {size} | " + " | ".join(cells) + " |")
    lines += [
        "",
        "| accessor | ratio |",
        "|---|---|",
        "| `getVersionInformation()` ÷ a bare function-local static | "
        + ratio("accessors_getVersionInformation", "accessors_localStatic")
        + " |",
        "| `getAppName()` ÷ copying a `std::string` of the same length | "
        + ratio("accessors_getAppName", "accessors_copyString")
        + " |",
    ]

    with open(readme_path) as readme_file:
        readme = readme_file.read()
    begin_marker, end_marker = "<!-- results -->", "<!-- /results -->"
    begin = readme.index(begin_marker) + len(begin_marker)
    end = readme.index(end_marker)
    readme = readme[:begin] + "\n" + "\n".join(lines) + "\n" + readme[end:]
    with open(readme_path, "w") as readme_file:
        readme_file.write(readme)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
