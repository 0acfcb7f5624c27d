#!/usr/bin/env bash
# Puzzles per second, single-threaded, on each shared puzzle set: bench_levels (our solver:
# solve and prove unique) beside qqwing (--solve --count-solutions) in the same run, medians
# of 5 runs each; then the generator and grader figures.
# usage: bench/levels/compare_qqwing.sh [BENCH_LEVELS] [DATA_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${1:-$root/build/release/bench/levels/bench_levels}
data=${2:-$root/../shared/data}
reps=5
command -v qqwing >/dev/null || { echo "qqwing is not installed (apt-get install qqwing)" >&2; exit 1; }

ours=$("$bench" --benchmark_repetitions=$reps --benchmark_report_aggregates_only=true \
                --benchmark_format=csv 2>/dev/null | grep '_median"')
rate() {  # items_per_second of the median row of a benchmark
  echo "$ours" | awk -F, -v n="$1" 'index($1, n) { printf "%.0f", $7 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-26s %12s %12s %8s\n' "set" "ours/s" "qqwing/s" "ratio"
for pair in "17-clue.txt:BM_Solve/17_clue" "magictour-top1465.txt:BM_Solve/magictour_top1465" \
            "forum-hardest-1106.txt:BM_Solve/forum_hardest_1106"; do
  set_file=${pair%%:*}
  name=${pair#*:}
  puzzles=$(grep -vc '^#' "$data/$set_file")
  times=$(for _ in $(seq $reps); do
    start=$(date +%s.%N)
    grep -v '^#' "$data/$set_file" | qqwing --solve --count-solutions --one-line --nosolution >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
  done | median)
  o=$(rate "$name")
  awk -v s="$set_file" -v o="$o" -v n="$puzzles" -v t="$times" \
    'BEGIN { q = n / t; printf "%-26s %12.0f %12.0f %7.1fx\n", s, o, q, o / q }'
done
printf '%-26s %12.0f\n' "minimal puzzles made" "$(rate 'BM_GenerateMinimal/0')"
printf '%-26s %12.0f\n' "symmetric minimal made" "$(rate 'BM_GenerateMinimal/1')"
printf '%-26s %12.0f\n' "minimal puzzles graded" "$(rate 'BM_GradeMinimal')"
