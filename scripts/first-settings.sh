#!/usr/bin/env bash
# Writes a working setting.ini into the program directory $1 unless one exists: free ports, an
# HTTP login and an HTTP password generated for this installation (printed once, here).
set -euo pipefail
program_dir=$1
settings="$program_dir/setting.ini"
[ -e "$settings" ] && exit 0

port_is_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port_from() {
    local port=$1
    while ! port_is_free "$port"; do port=$((port + 1)); done
    echo "$port"
}

tcp_port=$(free_port_from 7000)
http_port=$(free_port_from $((tcp_port + 1)))
file_port=$(free_port_from $((http_port + 1)))
http_login=vedaris
http_password=$(head -c 512 /dev/urandom | tr -dc 'A-Za-z0-9' | head -c 20)

# The file holds the HTTP password: readable by its owner only.
umask 077
# 27 lines (CR LF): version, TCP, HTTP and file server ports, four school contacts, the HTTP
# credentials, eleven logging switches, minimize, four retention lines, autostart.
{
    printf '%s\r\n' "2.0.1" "$tcp_port" "$http_port" "$file_port" "" "" "" "" \
        "$http_login" "$http_password" 1 1 1 1 1 1 1 1 1 1 1 0 0 "0;-1;" "0;-1;" "0;-1;" 0
} >"$settings"

cat <<TEXT
Created $settings:
  TCP port      $tcp_port
  HTTP port     $http_port
  HTTP login    $http_login
  HTTP password $http_password   (shown only now; it is kept in setting.ini)
TEXT
