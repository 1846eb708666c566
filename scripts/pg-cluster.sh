#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests and demonstrations: initdb and pg_ctl in a
# temporary folder, reachable only through a Unix socket in that folder (no TCP), with
# SCRAM passwords. initdb refuses root, so under root the server runs as the system user
# "postgres" in a sub-folder it owns.
#   scripts/pg-cluster.sh start DIR    creates and starts a cluster in the new folder DIR
#   scripts/pg-cluster.sh env DIR      prints the shell exports that reach it (libpq's PG*
#                                      variables and ZORVA_TEST_SERVER, a libpq URL)
#   scripts/pg-cluster.sh stop DIR     stops it and removes DIR
#   scripts/pg-cluster.sh run CMD...   starts a cluster in a temporary folder, runs CMD with
#                                      its variables, and stops it afterwards, also on failure
# The administrator's password is random and kept only in DIR/pgpass (mode 0600), which
# PGPASSFILE names.
set -euo pipefail

bin="${ZORVA_PG_BIN:-/usr/lib/postgresql/15/bin}"
admin=zorva_admin
port=5432

usage() {
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
  echo "Usage: scripts/pg-cluster.sh start|env|stop DIR | run CMD..."
}

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

print_env() {
  local dir="$1"
  cat <<EOF
export PGHOST='$dir/server' PGPORT=$port PGUSER=$admin PGDATABASE=postgres PGPASSFILE='$dir/pgpass'
export ZORVA_TEST_SERVER='postgresql://$admin@/postgres?host=$dir/server&port=$port'
EOF
}

start() {
  local dir="$1"
  if [ -e "$dir" ] && [ -n "$(ls -A "$dir")" ]; then
    echo "pg-cluster: $dir is not empty" >&2
    return 1
  fi
  [ -x "$bin/initdb" ] || { echo "pg-cluster: no PostgreSQL server in $bin (scripts/setup-deps.sh installs it)" >&2; return 1; }
  mkdir -p -m 0700 "$dir"
  local server="$dir/server"
  mkdir -m 0700 "$server"
  # Readable only by the one who started it: a traversable, private folder for the server.
  if [ "$(id -u)" -eq 0 ]; then
    chmod 0711 "$dir"
    chown postgres: "$server"
  fi
  local password
  password="$(head -c 24 /dev/urandom | base64 | tr -d '/+=')"
  (umask 077; printf '%s\n' "$password" > "$dir/pwfile")
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$dir/pwfile"; fi
  as_server "$bin/initdb" -D "$server/data" -U "$admin" --pwfile="$dir/pwfile" --auth=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 > "$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; rm -f "$dir/pwfile"; return 1; }
  rm -f "$dir/pwfile"
  (umask 077; printf '*:*:*:%s:%s\n' "$admin" "$password" > "$dir/pgpass")
  as_server "$bin/pg_ctl" -D "$server/data" -l "$server/server.log" -w -s \
    -o "-c listen_addresses='' -c unix_socket_directories='$server' -c port=$port -c fsync=off" start
  print_env "$dir" > "$dir/env"
}

stop() {
  local dir="$1"
  if [ -f "$dir/server/data/postmaster.pid" ]; then
    as_server "$bin/pg_ctl" -D "$dir/server/data" -m fast -w -s stop || true
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) [ $# -eq 2 ] || { usage >&2; exit 2; }; start "$2" ;;
  env) [ $# -eq 2 ] || { usage >&2; exit 2; }; print_env "$2" ;;
  stop) [ $# -eq 2 ] || { usage >&2; exit 2; }; stop "$2" ;;
  run)
    shift
    [ $# -ge 1 ] || { usage >&2; exit 2; }
    dir="$(mktemp -d -t zorva-pg.XXXXXX)"
    rmdir "$dir"
    trap 'stop "$dir"' EXIT
    trap 'exit 130' INT TERM
    start "$dir"
    eval "$(print_env "$dir")"
    "$@"
    ;;
  --help|-h) usage ;;
  *) usage >&2; exit 2 ;;
esac
