#!/usr/bin/env bash
# Handshakes per second of vedaris-server against PINGs per second of a Debian redis-server,
# driven by the same tool at the same connection count; then 10,000 idle connections held
# against vedaris-server with its resident memory and a new client's handshake time.
#
#   bench/tcp_bench.sh [BUILD_DIR]     (default: build; needs a Release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
load=$build/bench/line_load
server_binary=$build/app/vedaris-server
connections=${CONNECTIONS:-50}
seconds=${SECONDS_PER_RUN:-10}
idle=${IDLE_CONNECTIONS:-10000}

source "$root/bench/common.sh"
ensure_packages redis-server
ulimit -n "$(ulimit -Hn)"

rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

tcp_port=$(free_port); http_port=$(free_port); redis_port=$(free_port)
write_settings "$tcp_port" "$http_port"
printf 'Учитель$1$$Учитель$teacher$pw$Да$Да$Да$\r\n' | iconv -f UTF-8 -t CP1251 >"$work/users.ini"

start_server "$server_binary"
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no --daemonize no \
    >"$work/redis.log" 2>&1 &
pids+=("$!")
wait_port "$tcp_port"; wait_port "$redis_port"

request='conecUhitteacher;pw;'
reply="conec2.0.1\$$http_port\$8081\$\$\$\$\$1\$web\$webpass\$D8EAEEEBE0\$"

echo "== $connections connections, ${seconds}s each"
ours=$("$load" load 127.0.0.1 "$tcp_port" "$connections" "$seconds" "$request" "$reply")
echo "vedaris-server handshake: $ours"
theirs=$("$load" load 127.0.0.1 "$redis_port" "$connections" "$seconds" "crlf:PING" $'+PONG\r\n')
echo "redis-server PING:        $theirs"
rate() { sed -E 's/.*requests_per_second=([0-9]+).*/\1/' <<<"$1"; }
awk -v a="$(rate "$ours")" -v b="$(rate "$theirs")" 'BEGIN { printf "ratio (handshakes / PINGs): %.2f (target >= 0.80)\n", a / b }'

echo "== $idle idle connections"
before=$(rss_kb "$server_pid")
"$load" idle 127.0.0.1 "$tcp_port" "$idle" 5 "$request" "$reply" >"$work/idle.out" &
idle_pid=$!; pids+=("$idle_pid")
until grep -q idle_connections "$work/idle.out"; do sleep 0.2; done
sleep 2
held=$(rss_kb "$server_pid")
wait "$idle_pid"
cat "$work/idle.out"
echo "server RSS: before ${before} kB, holding $idle connections ${held} kB, growth $(((held - before) / 1024)) MB (target <= 64 MB)"
