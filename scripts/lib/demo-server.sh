# Sourced by scripts/demo and scripts/install-check: starts a data server
# with a fresh demo database on loopback, on a port the system chooses.
#
#   demo_server_start SERVER_BINARY FOLDER
#
# leaves FOLDER/sandrel-demo.db, FOLDER/server.port and FOLDER/server.log,
# and sets demo_server_pid and demo_server_port. demo_server_stop ends it;
# callers arrange that with a trap.

demo_server_start() {
  local binary=$1 folder=$2
  rm -f "$folder/sandrel-demo.db" "$folder/server.port"
  "$binary" --db "$folder/sandrel-demo.db" --seed-demo --bind 127.0.0.1 --port 0 \
    --port-file "$folder/server.port" 2>"$folder/server.log" &
  demo_server_pid=$!
  for _ in $(seq 100); do
    [[ -s $folder/server.port ]] && break
    if ! kill -0 "$demo_server_pid" 2>/dev/null; then
      cat "$folder/server.log" >&2
      echo "the data server did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  demo_server_port=$(sed -n 's/^data_port=//p' "$folder/server.port")
  [[ -n $demo_server_port ]] || { echo "the data server did not report its port" >&2; return 1; }
}

demo_server_stop() {
  [[ -n ${demo_server_pid:-} ]] || return 0
  kill "$demo_server_pid" 2>/dev/null || true
  wait "$demo_server_pid" 2>/dev/null || true
  demo_server_pid=
}
