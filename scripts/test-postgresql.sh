# Sourced by test.sh: a throw-away PostgreSQL server for the logbook tests.
# start_test_postgresql creates a cluster in a temporary folder (initdb, trust
# authentication) and starts its server listening on a Unix socket in that
# folder only, as an unprivileged user: as root (CI runs the tests so), as the
# `postgres` user that Debian's package creates. It exports
# KEELWISE_TEST_POSTGRESQL, the server's `postgres` database in libpq's socket
# form, which the tests read; when the server cannot start it exports
# KEELWISE_TEST_POSTGRESQL_SKIP with the reason instead, and the tests say so
# as they skip. stop_test_postgresql stops the server and removes the folder.

KEELWISE_TEST_POSTGRESQL_DIR=
KEELWISE_TEST_POSTGRESQL_RUN=()

# The newest installed server's programs (initdb, pg_ctl).
_test_postgresql_bindir() {
  local dir
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ]; then
      echo "$dir"
      return 0
    fi
  done
  return 1
}

# Runs a server program as the cluster's owner, from the cluster's folder
# (the owner may not enter the current one).
_test_postgresql_run() {
  (cd "$KEELWISE_TEST_POSTGRESQL_DIR" && "${KEELWISE_TEST_POSTGRESQL_RUN[@]}" "$@")
}

_test_postgresql_skip() {
  export KEELWISE_TEST_POSTGRESQL_SKIP="the test PostgreSQL server did not start: $1"
  unset KEELWISE_TEST_POSTGRESQL
  echo "== PostgreSQL: $KEELWISE_TEST_POSTGRESQL_SKIP"
  stop_test_postgresql
}

start_test_postgresql() {
  unset KEELWISE_TEST_POSTGRESQL KEELWISE_TEST_POSTGRESQL_SKIP
  local bindir user port dir
  if ! bindir=$(_test_postgresql_bindir); then
    _test_postgresql_skip "initdb and pg_ctl are not installed (Debian's postgresql package)"
    return 0
  fi
  dir=$(mktemp -d "${TMPDIR:-/tmp}/keelwise-postgresql.XXXXXX") || {
    _test_postgresql_skip "no temporary folder"
    return 0
  }
  KEELWISE_TEST_POSTGRESQL_DIR=$dir
  if [ "$(id -u)" -eq 0 ]; then
    # The server refuses to run as root.
    if ! id -u postgres >/dev/null 2>&1; then
      _test_postgresql_skip "running as root and there is no postgres user to run the server as"
      return 0
    fi
    chown postgres: "$dir"
    KEELWISE_TEST_POSTGRESQL_RUN=(runuser -u postgres --)
    user=postgres
  else
    KEELWISE_TEST_POSTGRESQL_RUN=()
    user=$(id -un)
  fi

  if ! _test_postgresql_run "$bindir/initdb" -D "$dir/data" --auth=trust -U "$user" -E UTF8 --no-locale \
      >"$dir/initdb.log" 2>&1; then
    _test_postgresql_skip "initdb failed: $(tail -n 5 "$dir/initdb.log" | tr '\n' ' ')"
    return 0
  fi
  # Only a socket in the folder, no TCP: the port number just names the
  # socket, so another server's port is no conflict. Durability is not needed.
  port=$((20000 + RANDOM % 20000))
  cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
port = $port
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
  if ! _test_postgresql_run "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start \
      >"$dir/pg_ctl.log" 2>&1; then
    local log
    log=$(tail -q -n 5 "$dir/server.log" "$dir/pg_ctl.log" 2>/dev/null | tr "\n" " ")
    _test_postgresql_skip "pg_ctl start failed: $log"
    return 0
  fi
  export KEELWISE_TEST_POSTGRESQL="postgresql://$user@/postgres?host=$dir&port=$port"
  echo "== PostgreSQL: a test server at $KEELWISE_TEST_POSTGRESQL"
}

stop_test_postgresql() {
  local dir=$KEELWISE_TEST_POSTGRESQL_DIR bindir
  [ -n "$dir" ] || return 0
  if [ -f "$dir/data/postmaster.pid" ] && bindir=$(_test_postgresql_bindir); then
    _test_postgresql_run "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1
  fi
  rm -rf "$dir"
  KEELWISE_TEST_POSTGRESQL_DIR=
  unset KEELWISE_TEST_POSTGRESQL
}
