#!/usr/bin/env bash
# The Windows build under Wine, reading the database through the test double
# of fbclient.dll (tests/windows/fbclient-double), against the Linux build on
# the real embedded Firebird:
#   1. the command-line comparison of each demo pair (ledger and current
#      accounts) saves the same analysis (--salvar), byte for byte but for the
#      two things that must differ: where the files were (ARQUIVOn_CAMINHO,
#      a Windows path under Wine) and when it was saved (SALVO_EM);
#   2. a connection lost while the entity is read reaches the exception
#      handler: "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" with Firebird's text,
#      and the command fails (exit 2);
#   3. without fbclient.dll anywhere the program says which file is missing
#      and what to install, and fails (exit 2), as it does, naming the file
#      and why, for a fbclient.dll it cannot load; with it only in the folder an
#      installed Firebird registers, or only on PATH, it is found there.
# Exits 0 when all hold, 1 otherwise.
#
#   tests/windows/compare-demo-under-wine.sh [windows build] [linux build] [options for both comparisons...]
#
# Options such as --sem-validacao go to both comparisons. WINEPREFIX is used
# when set (else a prefix of its own is made in the work folder, which takes
# a while); WINEDEBUG defaults to -all; the work folder is kept with
# KEEP_WORK=1.
set -uo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
winbuild="$(cd "${1:-$root/build-windows}" && pwd)" || exit 1
linbuild="$(cd "${2:-$root/build}" && pwd)" || exit 1
shift 2 2>/dev/null || shift $#
options=("$@")

name=compare-demo-under-wine
. "$root/tests/windows/demo-under-wine.inc.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/compare-demo-wine.XXXXXX")"
if [ "${KEEP_WORK:-0}" = 1 ]; then
  echo "compare-demo-under-wine: pasta de trabalho $work" >&2
else
  trap 'rm -rf "$work"' EXIT
fi

wine_environment
# Qt's and MinGW's libraries only: a client library on the search path would
# be found where none must be (the build's bin/ holds the double).
export WINEPATH="$(win "$prefix/bin")"

# One demo installation for each side: the Linux one with the real database,
# the Windows one a copy whose settings name Windows paths (the double reads
# nothing of the database file, but the program checks that it is there).
"$root/scripts/prepare-demo.sh" "$work/linux" "$linbuild" >"$work/prepare.log" 2>&1 \
  || { cat "$work/prepare.log" >&2; fail "a instalação de demonstração não pôde ser preparada"; }
mkdir -p "$work/windows"
cp -r "$work/linux/." "$work/windows/"
rm -f "$work/windows/verixduo"
data="$(win "$work/windows/dados/KORU_8")\\"
printf '[KORU]\r\nAno=2024\r\nServidor=\r\nCaminho_Base_Dados=%s\r\n' "$data" >"$work/windows/KORU.INI"
printf '[PATH]\r\nXSDOFICIAL=%s\r\n' "$(win "$work/windows/xsd")" >"$work/windows/AUDESP.INI"
winfolder="$(win "$work/windows")"

# The analysis as saved, without where its files were and when it was saved.
comparable() {
  sed -E 's/(ARQUIVO[0-9]+_CAMINHO)="[^"]*"/\1=""/g; s/SALVO_EM="[^"]*"/SALVO_EM=""/g' "$1"
}

status=0
for kind in contabil corrente; do
  first="$(ls "$work/linux/exemplos/"*"conta_${kind}"*_aceito.xml)"
  second="$(ls "$work/linux/exemplos/"*"conta_${kind}"*_gerado.xml)"
  "$linexe" "$kind" "$first" "$second" --pasta-programa "$work/linux" --salvar "$work/linux-$kind.xml" \
    "${options[@]}" >"$work/linux-$kind.out" 2>&1
  linrc=$?
  wine "$winexe" "$kind" "$(win "${first/linux/windows}")" "$(win "${second/linux/windows}")" \
    --pasta-programa "$winfolder" --salvar "$(win "$work/windows-$kind.xml")" "${options[@]}" \
    >"$work/windows-$kind.out" 2>&1
  winrc=$?
  if [ ! -s "$work/linux-$kind.xml" ] || [ ! -s "$work/windows-$kind.xml" ]; then
    echo "FALHOU $kind: a análise não foi salva (Linux: saída $linrc, Windows: saída $winrc)" >&2
    cat "$work/linux-$kind.out" "$work/windows-$kind.out" >&2
    status=1
    continue
  fi
  if [ "$linrc" != "$winrc" ]; then
    echo "FALHOU $kind: saída $linrc no Linux, $winrc no Windows" >&2
    status=1
  fi
  if cmp -s <(comparable "$work/linux-$kind.xml") <(comparable "$work/windows-$kind.xml"); then
    echo "ok $kind: a mesma análise salva no Linux e no Windows (saída $winrc)"
  else
    echo "FALHOU $kind: as análises salvas diferem:" >&2
    cmp <(comparable "$work/linux-$kind.xml") <(comparable "$work/windows-$kind.xml") >&2
    diff <(comparable "$work/linux-$kind.xml" | tr '>' '\n') <(comparable "$work/windows-$kind.xml" | tr '>' '\n') \
      | head -20 >&2
    status=1
  fi
done

# The connection's checks need no schema check before them.
plain=("${options[@]}")
[[ " ${options[*]} " == *" --sem-validacao "* ]] || plain+=(--sem-validacao)

# A connection lost when the first file's year is checked against the entity.
first="$(ls "$work/windows/exemplos/"*conta_contabil*_aceito.xml)"
second="$(ls "$work/windows/exemplos/"*conta_contabil*_gerado.xml)"
FBCLIENT_DOUBLE_LOSE_CONNECTION=CADCLI wine "$winexe" contabil "$(win "$first")" "$(win "$second")" \
  --pasta-programa "$winfolder" "${plain[@]}" >"$work/lost.out" 2>&1
rc=$?
if [ "$rc" = 2 ] && grep -q 'FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request' "$work/lost.out"; then
  echo "ok conexão perdida: a mensagem do tratador de erros, saída 2"
else
  echo "FALHOU conexão perdida (saída $rc):" >&2
  cat "$work/lost.out" >&2
  status=1
fi

# No client library at all: the program alone in a folder (Qt's libraries
# come from WINEPATH, which holds no fbclient.dll).
mkdir -p "$work/sem-cliente"
cp "$winexe" "$work/sem-cliente/"
wine "$work/sem-cliente/verixduo-compare.exe" contabil "$(win "$first")" "$(win "$second")" \
  --pasta-programa "$winfolder" "${plain[@]}" >"$work/missing.out" 2>&1
rc=$?
if [ "$rc" = 2 ] && grep -q 'Não foi encontrado o arquivo fbclient.dll' "$work/missing.out" \
  && grep -q 'Instale o cliente do Firebird 3 de 64 bits' "$work/missing.out"; then
  echo "ok sem fbclient.dll: a mensagem diz o arquivo e o que instalar, saída 2"
else
  echo "FALHOU sem fbclient.dll (saída $rc):" >&2
  cat "$work/missing.out" >&2
  status=1
fi

# A file of that name that is no library for this program (a 32-bit client,
# say): the message names it and why it was refused.
printf 'nenhuma biblioteca' >"$work/sem-cliente/fbclient.dll"
wine "$work/sem-cliente/verixduo-compare.exe" contabil "$(win "$first")" "$(win "$second")" \
  --pasta-programa "$winfolder" "${plain[@]}" >"$work/refused.out" 2>&1
rc=$?
rm -f "$work/sem-cliente/fbclient.dll"
if [ "$rc" = 2 ] && grep -q 'Não foi possível carregar o arquivo fbclient.dll' "$work/refused.out" \
  && grep -q 'sem-cliente.fbclient.dll: ' "$work/refused.out"; then
  echo "ok fbclient.dll que não carrega: a mensagem diz qual arquivo e por quê, saída 2"
else
  echo "FALHOU fbclient.dll que não carrega (saída $rc):" >&2
  cat "$work/refused.out" >&2
  status=1
fi

# The client found where an installed Firebird registers its folder, and on
# PATH: the program alone again, the double copied into the place tried.
key='HKLM\SOFTWARE\Firebird Project\Firebird Server\Instances'
mkdir -p "$work/firebird-registrado" "$work/firebird-no-path"
cp "$winbuild/bin/fbclient.dll" "$work/firebird-registrado/"
cp "$winbuild/bin/fbclient.dll" "$work/firebird-no-path/"
run_alone() {
  wine "$work/sem-cliente/verixduo-compare.exe" contabil "$(win "$first")" "$(win "$second")" \
    --pasta-programa "$winfolder" "${plain[@]}" >"$work/place.out" 2>&1
}
if wine reg query "$key" /v DefaultInstance >/dev/null 2>&1; then
  echo "pulado: o prefixo do Wine já registra um Firebird ($key)"
else
  wine reg add "$key" /v DefaultInstance /t REG_SZ /d "$(win "$work/firebird-registrado")\\" /f >/dev/null 2>&1
  run_alone
  rc=$?
  wine reg delete "$key" /v DefaultInstance /f >/dev/null 2>&1
  if [ "$rc" = 1 ]; then
    echo "ok fbclient.dll da pasta registrada do Firebird"
  else
    echo "FALHOU fbclient.dll da pasta registrada do Firebird (saída $rc):" >&2
    cat "$work/place.out" >&2
    status=1
  fi
fi
WINEPATH="$(win "$work/firebird-no-path");$WINEPATH" run_alone
rc=$?
if [ "$rc" = 1 ]; then
  echo "ok fbclient.dll de uma pasta do PATH"
else
  echo "FALHOU fbclient.dll de uma pasta do PATH (saída $rc):" >&2
  cat "$work/place.out" >&2
  status=1
fi

exit $status
