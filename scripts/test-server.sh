#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: made in a temporary folder, listening only on a Unix
# socket in that folder (no network port), every local account trusted.
#
#   scripts/test-server.sh start        prints the export line: eval "$(scripts/test-server.sh start)"
#   scripts/test-server.sh stop FOLDER  stops the cluster made in FOLDER and removes the folder
#   scripts/test-server.sh halt FOLDER  stops the cluster at once, as a server that fails (kept for resume)
#   scripts/test-server.sh resume FOLDER  starts the halted cluster again
#
# initdb refuses to run as root: as root, the cluster is made and run as the postgres account, which
# owns the folder.
set -euo pipefail

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "Vireska: the PostgreSQL server is not installed (package postgresql)." >&2
    exit 1
fi

as_server_account() {
    if [ "$(id -u)" -eq 0 ]; then
        # From a folder that account may enter.
        (cd / && runuser -u postgres -- "$@")
    else
        "$@"
    fi
}

port=5432
user=vireska

run_cluster() {
    as_server_account "$bindir/pg_ctl" -D "$1/cluster" -l "$1/server.log" -w \
        -o "-c listen_addresses='' -k $1 -p $port -c fsync=off" start >/dev/null ||
        { cat "$1/server.log" >&2; return 1; }
}

checked_folder() {
    case "$1" in /tmp/vireska-server.*) ;; *) echo "Vireska: not a test server folder: $1" >&2; exit 1 ;; esac
    echo "$1"
}

case "${1:-}" in
start)
    folder="$(mktemp -d /tmp/vireska-server.XXXXXX)"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$folder"
    fi
    chmod 700 "$folder"
    as_server_account "$bindir/initdb" -D "$folder/cluster" -U "$user" --auth=trust -E UTF8 --locale=C \
        >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; rm -rf "$folder"; exit 1; }
    run_cluster "$folder" || { rm -rf "$folder"; exit 1; }
    echo "export VIRESKA_TEST_SERVER='host=$folder port=$port user=$user'"
    echo "export VIRESKA_TEST_SERVER_FOLDER='$folder'"
    ;;
stop)
    folder="$(checked_folder "${2:?usage: test-server.sh stop FOLDER}")"
    if [ -d "$folder/cluster" ]; then
        as_server_account "$bindir/pg_ctl" -D "$folder/cluster" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$folder"
    ;;
halt)
    folder="$(checked_folder "${2:?usage: test-server.sh halt FOLDER}")"
    as_server_account "$bindir/pg_ctl" -D "$folder/cluster" -m immediate -w stop >/dev/null
    ;;
resume)
    run_cluster "$(checked_folder "${2:?usage: test-server.sh resume FOLDER}")"
    ;;
*)
    echo "usage: $0 start | stop FOLDER | halt FOLDER | resume FOLDER" >&2
    exit 64
    ;;
esac
