#!/usr/bin/env bash
# The order-entry application on PostgreSQL, each run in a fresh schema of its own on the
# tests' database (ZEL_PG_URI; skipped with status 77 without one), which it makes with the
# sample orders itself.
#   check-postgres.sh tour ORDERS RUNNER SOURCE_DIR SCHEMA [OPTIONS...]  the tour, compared
#   check-postgres.sh conflict ORDERS RUNNER SOURCE_DIR SCHEMA           two instances at once
set -euo pipefail
mode=$1 orders=$2 runner=$3 source=$4 schema=$5
shift 5
[[ -n ${ZEL_PG_URI:-} ]] || exit 77
here=$source/tests/examples/orders
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 XDG_DATA_HOME=$work/unused

# The tests' database with the schema first on the search path.
sep='?'
[[ $ZEL_PG_URI == *\?* ]] && sep='&'
db="$ZEL_PG_URI${sep}options=-csearch_path%3D$schema"
printf 'sql drop schema if exists %s cascade\nsql create schema %s\n' "$schema" "$schema" \
  >"$work/schema.txt"
"$runner" --headless "$source/examples/sample.dfm" --db "$ZEL_PG_URI" \
  --script "$work/schema.txt" >/dev/null

# Runs ORDERS on the schema; compares what it printed and its status with EXPECTED.
compare() {
  local expected=$1 actual=$2
  if ! diff -u "$expected" "$actual"; then
    echo "zelkora-orders printed other lines than $expected" >&2
    cat "$actual" >&2
    exit 1
  fi
}

case $mode in
  tour)
    cd "$source"
    status=0
    "$orders" "$@" --db "$db" --script examples/orders/tour.txt >"$work/tour.out" 2>&1 || status=$?
    compare "$here/tour.out" "$work/tour.out"
    ((status == 0)) || { echo "zelkora-orders exited with $status" >&2; exit 1; }
    ;;
  conflict)
    # The second reads the orders first; the first starts once it has, and the second
    # goes on once the first has ended (it waits on the first's lock).
    "$orders" --headless --db "$db" --script "$here/second.txt" >"$work/second.out" 2>&1 &
    second=$!
    for _ in $(seq 100); do
      grep -q '^edAmount.Text' "$work/second.out" && break
      sleep 0.1
    done
    "$orders" --headless --db "$db" --script "$here/first.txt" >"$work/first.out" 2>&1 || true
    wait "$second" || true
    compare "$here/first.out" "$work/first.out"
    compare "$here/second.out" "$work/second.out"
    ;;
esac
