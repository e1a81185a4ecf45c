# Shared by the benchmark scripts: sourced, not run.

# Installs the Debian packages given, skipping those already present.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# A work folder and the processes started in it, both gone when the script ends.
work=$(mktemp -d)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
wait_port() { for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0; sleep 0.1; done; return 1; }

# Writes setting.ini into $work for the ports given, every logging switch off (a log line per
# request on standard output would be what is measured otherwise).
write_settings() {
    printf '%s\r\n' 2.0.1 "$1" "$2" 8081 "" "" "" "" web webpass 0 0 0 0 0 0 0 0 0 0 0 0 0 "0;-1;" "0;-1;" "0;-1;" 0 "Школа" \
        | iconv -f UTF-8 -t CP1251 >"$work/setting.ini"
}

# Starts the server copied into $work: console offscreen, a single-instance lock of its own.
# Sets server_pid.
start_server() {
    cp "$1" "$work/"
    mkdir -m 700 "$work/runtime"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime "$work/vedaris-server" >"$work/server.log" 2>&1 &
    server_pid=$!
    pids+=("$server_pid")
}
