#!/usr/bin/env bash
# Requests per second of vedaris-server's HTTP service against a Debian nginx serving the same
# file under the same URL with the same Basic credentials and reply headers, both driven by wrk
# with 50 keep-alive connections. The request is the one every client polls: the user-qualified
# change-stamps request for raspisanie/info.ini.
#
#   bench/http_bench.sh [SERVER_BINARY]   (default: build/app/vedaris-server of a Release build)
#
# It builds nothing. The logging switches are all off, CheckBox6 included: with it on, every
# request writes a log line to standard output, and that would be what is measured.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
server_binary=${1:-$root/build/app/vedaris-server}
connections=${CONNECTIONS:-50}
threads=${THREADS:-2}
duration=${DURATION:-10s}

source "$root/bench/common.sh"
ensure_packages nginx-light wrk curl
nginx_binary=$(command -v nginx)

tcp_port=$(free_port); http_port=$(free_port); nginx_port=$(free_port)
login=student; password=pw1; role=Uche
path="/x$login&$password&$role&/raspisanie/info.ini"

# The program directory: the server beside its settings, users and the change-stamps file.
write_settings "$tcp_port" "$http_port"
printf 'Петров Пётр$1$5А$Ученик$%s$%s$Нет$Нет$Нет$\r\n' "$login" "$password" \
    | iconv -f UTF-8 -t CP1251 >"$work/users.ini"
mkdir -p "$work/raspisanie"
printf '14.12.2026$9:30:00$1$14.12.2026$9:31:00$1$14.12.2026$9:32:00$1$\r\n' >"$work/raspisanie/info.ini"

# nginx: one worker, no access log, the same file at the same path.
printf 'web:{PLAIN}webpass\n' >"$work/htpasswd"
mkdir -p "$work/nginx-temp"
cat >"$work/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 1024; }
http {
    access_log off;
    client_body_temp_path $work/nginx-temp;
    types { }
    default_type "text/html; charset=windows-1251";
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginx_port;
        location = "$path" {
            auth_basic "Vedaris";
            auth_basic_user_file $work/htpasswd;
            add_header Cache-Control no-cache;
            alias $work/raspisanie/info.ini;
        }
    }
}
CONF
chmod -R a+rX "$work"  # nginx workers run as an unprivileged user when started as root

start_server "$server_binary"
"$nginx_binary" -p "$work" -c "$work/nginx.conf" -e "$work/nginx-error.log" &
pids+=("$!")
wait_port "$http_port" || { cat "$work/server.log"; exit 1; }
wait_port "$nginx_port" || { cat "$work/nginx-error.log"; exit 1; }

# Both must answer with the file itself, not with a default or error page.
for port in "$http_port" "$nginx_port"; do
    body=$(curl -s -u web:webpass "http://127.0.0.1:$port$path")
    [ "$body" = "$(cat "$work/raspisanie/info.ini")" ] || { echo "port $port does not serve info.ini: $body"; exit 1; }
done

run() {
    wrk -c "$connections" -t "$threads" -d "$duration" -H "Authorization: Basic $(printf web:webpass | base64)" \
        "http://127.0.0.1:$1$path" | tee "$work/wrk-$1.out" >&2
    grep -q 'Non-2xx' "$work/wrk-$1.out" && { echo "error replies on port $1"; exit 1; }
    awk '/^Requests\/sec:/ { print $2 }' "$work/wrk-$1.out"
}

echo "== $connections keep-alive connections, $threads wrk threads, $duration each: GET $path"
ours=$(run "$http_port")
theirs=$(run "$nginx_port")
echo "vedaris-server: $ours requests/s"
echo "nginx:          $theirs requests/s"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio (vedaris-server / nginx): %.2f (target >= 0.80)\n", a / b }'
