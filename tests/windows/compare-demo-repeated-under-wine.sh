#!/usr/bin/env bash
# The command line's comparison of each demo pair (ledger and current
# accounts), run many times under Wine with the second file checked ahead
# beside the first: every run must end with status 1 (the pairs differ) and
# save the analysis the Linux build saves, byte for byte but for where the
# files were and when it was saved. A fault that shows once in many runs
# (memory of one thread used by another) shows here; this is a stress loop,
# not a test of ctest or of test-wine.sh.
#
#   tests/windows/compare-demo-repeated-under-wine.sh [windows build] [linux build] [runs per kind] [at once]
#
# Defaults: build-windows/, build/, 200 runs of each kind, 4 at once.
# WINEPREFIX is used when set (else a prefix of its own is made in the work
# folder, which takes a while). Prints one line per failed run (its output is
# kept in the work folder, which is then kept) and a summary; exits 0 when
# every run held, 1 otherwise.
set -uo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
winbuild="$(cd "${1:-$root/build-windows}" && pwd)" || exit 1
linbuild="$(cd "${2:-$root/build}" && pwd)" || exit 1
runs="${3:-200}"
atOnce="${4:-4}"

name=compare-demo-repeated-under-wine
. "$root/tests/windows/demo-under-wine.inc.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/compare-demo-repeated.XXXXXX")"
wine_environment
export WINEPATH="$(win "$prefix/bin");$(win "$winbuild/bin")"

# One demo installation for each side, as compare-demo-under-wine.sh makes them.
"$root/scripts/prepare-demo.sh" "$work/linux" "$linbuild" >"$work/prepare.log" 2>&1 \
  || { cat "$work/prepare.log" >&2; fail "a instalação de demonstração não pôde ser preparada"; }
mkdir -p "$work/windows" "$work/runs"
cp -r "$work/linux/." "$work/windows/"
rm -f "$work/windows/verixduo"
printf '[KORU]\r\nAno=2024\r\nServidor=\r\nCaminho_Base_Dados=%s\r\n' "$(win "$work/windows/dados/KORU_8")\\" \
  >"$work/windows/KORU.INI"
printf '[PATH]\r\nXSDOFICIAL=%s\r\n' "$(win "$work/windows/xsd")" >"$work/windows/AUDESP.INI"

comparable() {
  sed -E 's/(ARQUIVO[0-9]+_CAMINHO)="[^"]*"/\1=""/g; s/SALVO_EM="[^"]*"/SALVO_EM=""/g' "$1"
}

declare -A first second
for kind in contabil corrente; do
  one="$(ls "$work/linux/exemplos/"*"conta_${kind}"*_aceito.xml)"
  two="$(ls "$work/linux/exemplos/"*"conta_${kind}"*_gerado.xml)"
  "$linexe" "$kind" "$one" "$two" --pasta-programa "$work/linux" --salvar "$work/linux-$kind.xml" \
    >"$work/linux-$kind.out" 2>&1
  [ -s "$work/linux-$kind.xml" ] || fail "a análise de $kind não foi salva no Linux"
  comparable "$work/linux-$kind.xml" >"$work/expected-$kind.xml"
  first[$kind]="$(win "${one/linux/windows}")"
  second[$kind]="$(win "${two/linux/windows}")"
  [ -n "${first[$kind]}" ] && [ -n "${second[$kind]}" ] || fail "winepath não deu os caminhos do Windows"
done

# The Windows paths are worked out once: winepath is a Wine program too, and
# one that fails now and then would be taken for the comparison failing.
winfolder="$(win "$work/windows")"
winruns="$(win "$work/runs")"
[ -n "$winfolder" ] && [ -n "$winruns" ] || fail "winepath não deu os caminhos do Windows"

# One run: "ok" or "FALHOU ..." on standard output.
run_one() {
  local kind="$1" n="$2" out="$work/runs/$1-$2"
  wine "$winexe" "$kind" "${first[$kind]}" "${second[$kind]}" --pasta-programa "$winfolder" \
    --salvar "$winruns\\$1-$2.xml" >"$out.log" 2>&1
  local rc=$?
  if [ "$rc" = 1 ] && [ -s "$out.xml" ] && cmp -s <(comparable "$out.xml") "$work/expected-$kind.xml"; then
    rm -f "$out.xml" "$out.log"
    echo ok
  else
    echo "FALHOU $kind, execução $n: saída $rc (veja $out.log)"
  fi
}

results="$work/results"
: >"$results"
for ((n = 1; n <= runs; n++)); do
  for kind in contabil corrente; do
    while [ "$(jobs -rp | wc -l)" -ge "$atOnce" ]; do wait -n; done
    run_one "$kind" "$n" >>"$results" &
  done
done
wait

failed="$(grep -c '^FALHOU' "$results")"
grep '^FALHOU' "$results" >&2
echo "compare-demo-repeated-under-wine: $((2 * runs)) execuções, $failed com falha"
if [ "$failed" = 0 ]; then
  rm -rf "$work"
  exit 0
fi
echo "compare-demo-repeated-under-wine: pasta de trabalho mantida em $work" >&2
exit 1
