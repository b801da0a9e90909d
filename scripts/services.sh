# Services the tests need, started for one run and stopped at its end (sourced by check
# and by with-postgres; needs bash).
#
# start_services starts, when the PostgreSQL server is installed, two private clusters in a
# temporary folder, reachable on 127.0.0.1 only, and exports for the tests:
#   ZEL_PG_URI      a database the tests share (each test keeps to its own schema)
#   ZEL_PG_CTL      a pg_ctl command ("… stop", "… start") for the second cluster, which
#                   tests may stop and start: the shared one stays up for everybody else
#   ZEL_PG_CTL_URI  a database on that second cluster
#   ZEL_PG_CTL_LOCK a file a test holds an exclusive flock on while it stops and starts
#                   that cluster, as tests run in parallel
# The tests' role logs in with the password in ZEL_PG_PASSWORD (random unless given).
# Tests that need a server skip when these are unset.

zel_pg_root=""
zel_pg_bin=""
zel_pg_run=()

# The first port from $1 on that nothing listens on.
zel_free_port() {
  local port=$1
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  echo "$port"
}

# Copies the initialised template to cluster $1, starts it on a free port from $2 on and
# creates the tests' role and database; prints the port.
zel_pg_cluster() {
  local name=$1 port=$2 dir=$zel_pg_root/$1 tries
  "${zel_pg_run[@]}" cp -a "$zel_pg_root/template" "$dir"
  for tries in 1 2 3 4 5 6 7 8; do
    port=$(zel_free_port "$port")
    printf "port = %s\n" "$port" | "${zel_pg_run[@]}" tee -a "$dir/postgresql.conf" >/dev/null
    if "${zel_pg_run[@]}" "$zel_pg_bin/pg_ctl" -D "$dir" -l "$zel_pg_root/$name.log" -w -t 60 \
         start >/dev/null 2>&1; then
      "$zel_pg_bin/psql" -h "$zel_pg_root" -p "$port" -U zel_admin -d postgres -q -X \
        -v ON_ERROR_STOP=1 \
        -c "CREATE ROLE zel_test LOGIN PASSWORD '$ZEL_PG_PASSWORD'" \
        -c "CREATE DATABASE zel_test OWNER zel_test" >/dev/null
      echo "$port"
      return 0
    fi
    port=$((port + 1))  # taken in the meantime: the next one
  done
  echo "services: cannot start the PostgreSQL cluster $name:" >&2
  tail -n 20 "$zel_pg_root/$name.log" >&2 || true
  return 1
}

start_services() {
  zel_pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [[ -z $zel_pg_bin || ! -x $zel_pg_bin/initdb ]]; then
    echo "services: no PostgreSQL server installed; the tests that need one will skip" >&2
    return 0
  fi
  ZEL_PG_PASSWORD=${ZEL_PG_PASSWORD:-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')}
  zel_pg_root=$(mktemp -d /tmp/zel-pg.XXXXXX)
  zel_pg_run=()
  if [[ $(id -u) -eq 0 ]]; then
    # The server refuses to run as root.
    local user=postgres
    getent passwd postgres >/dev/null || user=nobody
    chown "$user" "$zel_pg_root"
    zel_pg_run=(runuser -u "$user" --)
  fi
  "${zel_pg_run[@]}" "$zel_pg_bin/initdb" -D "$zel_pg_root/template" -U zel_admin -A trust \
    -E UTF8 --locale=C --no-sync >"$zel_pg_root/initdb.log" 2>&1 ||
    { cat "$zel_pg_root/initdb.log" >&2; return 1; }
  # The administrator comes in through the private socket; the tests' role with its password.
  "${zel_pg_run[@]}" tee "$zel_pg_root/template/pg_hba.conf" >/dev/null <<HBA
local all zel_admin trust
host all zel_test 127.0.0.1/32 scram-sha-256
HBA
  "${zel_pg_run[@]}" tee -a "$zel_pg_root/template/postgresql.conf" >/dev/null <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$zel_pg_root'
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
  local port spare_port
  port=$(zel_pg_cluster main 54329)
  spare_port=$(zel_pg_cluster spare $((port + 1)))
  export ZEL_PG_PASSWORD
  export ZEL_PG_URI="postgresql://zel_test:$ZEL_PG_PASSWORD@127.0.0.1:$port/zel_test"
  export ZEL_PG_CTL_URI="postgresql://zel_test:$ZEL_PG_PASSWORD@127.0.0.1:$spare_port/zel_test"
  export ZEL_PG_CTL_LOCK=$zel_pg_root/spare.lock
  export ZEL_PG_CTL="${zel_pg_run[*]} $zel_pg_bin/pg_ctl -D $zel_pg_root/spare -l $zel_pg_root/spare.log -w -t 60"
  echo "services: PostgreSQL on 127.0.0.1:$port (and :$spare_port for stop and start tests)"
}

stop_services() {
  [[ -n $zel_pg_root && -d $zel_pg_root ]] || return 0
  local name
  for name in main spare; do
    if [[ -f $zel_pg_root/$name/postmaster.pid ]]; then
      "${zel_pg_run[@]}" "$zel_pg_bin/pg_ctl" -D "$zel_pg_root/$name" -m immediate -w stop \
        >/dev/null 2>&1 || true
    fi
  done
  rm -rf "$zel_pg_root"
  zel_pg_root=""
  unset ZEL_PG_URI ZEL_PG_CTL ZEL_PG_CTL_URI ZEL_PG_CTL_LOCK
}
