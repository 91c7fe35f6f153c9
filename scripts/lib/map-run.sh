# Sourced by scripts/measure-idle and scripts/soak: a data server on loopback
# with the demo world (optionally grown to N tanks of the user "demo") and
# Quarnel under Xvfb, logged in by its tour, which ends on the map and then
# stays with it shown.
#
#   map_run_server BUILD FOLDER TANKS INTERVAL_MS   (INTERVAL_MS 0: no simulation)
#   map_run_program BUILD FOLDER STAY_SECONDS       sets quarnel_pid
#   map_run_stop
# Callers arrange map_run_stop with a trap.

map_run_server() {
  local build=$1 folder=$2 tanks=$3 interval=$4
  local server="$build/bin/sandrel-dataserver" db="$folder/sandrel-demo.db"
  rm -f "$db" "$folder/server.port"
  # Seeded once without a listener, then grown with the admin commands.
  "$server" --db "$db" --seed-demo --bind 127.0.0.1 --port 0 --port-file "$folder/seed.port" \
    --no-simulate >"$folder/seed.log" 2>&1 &
  local seeding=$!
  for _ in $(seq 300); do [[ -s $folder/seed.port ]] && break; sleep 0.1; done
  kill "$seeding" 2>/dev/null; wait "$seeding" 2>/dev/null || true
  local have
  have=$("$server" admin --db "$db" list-devices --owner demo | wc -l)
  local i lat lon weight
  for ((i = have + 1; i <= tanks; i++)); do
    # A grid over Beijing's suburbs, every seventh tank low on material.
    lat=$(awk -v i="$i" 'BEGIN { printf "%.5f", 39.70 + (i % 29) * 0.0143 + (i % 7) * 0.0011 }')
    lon=$(awk -v i="$i" 'BEGIN { printf "%.5f", 116.10 + int(i / 29) * 0.0281 + (i % 5) * 0.0017 }')
    weight=$(( i % 7 == 0 ? 3000 : 8000 + (i * 997) % 20000 ))
    "$server" admin --db "$db" add-device --owner demo \
      --instrument "$(printf 'A1 00 00 00 00 00 %02X %02X' $((i >> 8)) $((i & 255)))" \
      --tank "$(printf 'F%04d' "$i")" --site "$(printf '测试工地%02d' $((i % 37)))" \
      --capacity 30000 --alarm 5000 --weight "$weight" --latitude "$lat" --longitude "$lon" >/dev/null
  done
  local simulate=(--simulate --simulation-interval-ms "$interval")
  (( interval > 0 )) || simulate=(--no-simulate)
  "$server" --db "$db" --bind 127.0.0.1 --port 0 --port-file "$folder/server.port" "${simulate[@]}" \
    2>"$folder/server.log" &
  map_run_server_pid=$!
  for _ in $(seq 100); do [[ -s $folder/server.port ]] && break; sleep 0.1; done
  map_run_port=$(sed -n 's/^data_port=//p' "$folder/server.port")
  [[ -n $map_run_port ]] || { echo "the data server did not start" >&2; cat "$folder/server.log" >&2; return 1; }
  echo "data server on 127.0.0.1:$map_run_port, $("$server" admin --db "$db" list-devices --owner demo | wc -l) tanks" \
    "of demo, simulation ${interval} ms" >&2
}

map_run_program() {
  local build=$1 folder=$2 stay=$3
  cat >"$folder/config.ini" <<INI
[config]
ip=127.0.0.1
port=$map_run_port
user=demo
passport=demo1234
maptype=1
INI
  mkdir -p "$folder/DataBase" "$folder/.config" && mkdir -p -m 700 "$folder/.runtime"
  (
    cd "$folder"
    [[ $(id -u) -ne 0 ]] || export QTWEBENGINE_DISABLE_SANDBOX=1
    export XDG_CONFIG_HOME="$folder/.config" XDG_RUNTIME_DIR="$folder/.runtime"
    export QUARNEL_TOUR="$folder/screenshots" QUARNEL_TOUR_SECONDS=$stay
    export QTWEBENGINE_CHROMIUM_FLAGS=${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}
    unset DISPLAY WAYLAND_DISPLAY
    exec xvfb-run -a -f "$folder/.xauthority" -s "-screen 0 1440x900x24" "$build/bin/Quarnel"
  ) 2>"$folder/program.log" &
  map_run_xvfb_pid=$!
  quarnel_pid=
  # The tour ends with the map shown and the alarm list closed.
  for _ in $(seq 1800); do
    grep -q '^tour: alarms:' "$folder/program.log" 2>/dev/null && break
    kill -0 "$map_run_xvfb_pid" 2>/dev/null || { cat "$folder/program.log" >&2; return 1; }
    sleep 0.1
  done
  quarnel_pid=$(ps -o pid= --ppid "$map_run_xvfb_pid" -o comm= | awk '$2 == "Quarnel" { print $1 }')
  [[ -n $quarnel_pid ]] || { echo "Quarnel is not running" >&2; cat "$folder/program.log" >&2; return 1; }
  grep '^tour: \(main window\|view 地图\)' "$folder/program.log" >&2 || true
}

map_run_stop() {
  [[ -n ${quarnel_pid:-} ]] && kill "$quarnel_pid" 2>/dev/null
  [[ -n ${map_run_xvfb_pid:-} ]] && { wait "$map_run_xvfb_pid" 2>/dev/null || true; }
  [[ -n ${map_run_server_pid:-} ]] && { kill "$map_run_server_pid" 2>/dev/null; wait "$map_run_server_pid" 2>/dev/null || true; }
  quarnel_pid= map_run_xvfb_pid= map_run_server_pid=
}
