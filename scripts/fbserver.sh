#!/usr/bin/env bash
# Starts or stops a private Firebird server for the tests of the network path
# ("host/port:path"). The server listens on 127.0.0.1 only, at the given port,
# with its own configuration, lock folder and security database (user
# KORUDBA8 with the accounting system's documented password), all inside
# <dir>; the machine's own Firebird setup is left alone.
#
#   scripts/fbserver.sh start <port> <dir>   # prints nothing, exit 0 when it listens
#   scripts/fbserver.sh stop  <port> <dir>
set -euo pipefail

usage() { echo "uso: $0 start|stop <porta> <pasta>" >&2; exit 2; }
[ $# -eq 3 ] || usage
action="$1"; port="$2"; dir="$3"
[[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1024 ] && [ "$port" -le 65535 ] || { echo "fbserver: porta inválida: $port" >&2; exit 2; }
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
root="$dir/root"
pidfile="$dir/firebird.pid"

stop_server() {
  [ -f "$pidfile" ] || return 0
  local pid
  pid="$(cat "$pidfile")"
  if [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$pidfile"
}

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

case "$action" in
stop)
  stop_server
  exit 0
  ;;
start)
  ;;
*)
  usage
  ;;
esac

stop_server
server=""
for candidate in /usr/sbin/firebird /usr/sbin/fbserver; do
  [ -x "$candidate" ] && { server="$candidate"; break; }
done
[ -n "$server" ] || { echo "fbserver: servidor Firebird não instalado (pacote firebird3.0-server)" >&2; exit 1; }
syslib="$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n1)"
[ -n "$syslib" ] || { echo "fbserver: arquivos do Firebird 3.0 não encontrados" >&2; exit 1; }
if listening; then
  echo "fbserver: a porta $port já está em uso" >&2
  exit 1
fi

rm -rf "$root" "$dir/lock" "$dir/tmp"
mkdir -p "$root" "$dir/lock" "$dir/tmp"
for entry in firebird.msg plugins plugins.conf UDF lib; do
  ln -s "$syslib/$entry" "$root/$entry"
done
# The character sets are looked up in a real folder under the root (a linked
# folder leaves WIN1252 "not installed").
mkdir "$root/intl"
cp -L "$syslib"/intl/* "$root/intl/"
cat > "$root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
ServerMode = Super
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
IpcName = VERIXAN_FB_$port
UdfAccess = None
SecurityDatabase = $root/security3.fdb
CONF
cat > "$root/databases.conf" <<CONF
security.db = $root/security3.fdb
CONF

export FIREBIRD="$root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp"
if ! isql-fb -q -b -user SYSDBA > "$dir/security.log" 2>&1 <<SQL
CREATE DATABASE '$root/security3.fdb';
CREATE USER KORUDBA8 PASSWORD 'tovu' USING PLUGIN Srp;
COMMIT;
SQL
then
  echo "fbserver: falha ao criar a base de segurança" >&2
  cat "$dir/security.log" >&2
  exit 1
fi

setsid "$server" > "$dir/server.log" 2>&1 < /dev/null &
echo $! > "$pidfile"
for _ in $(seq 100); do
  if listening; then exit 0; fi
  if ! kill -0 "$(cat "$pidfile")" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "fbserver: o servidor não respondeu na porta $port" >&2
cat "$dir/server.log" >&2 || true
stop_server
exit 1
