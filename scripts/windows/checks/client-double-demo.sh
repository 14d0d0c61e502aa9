#!/usr/bin/env bash
# Under Wine through the test double of fbclient.dll: the demo pairs' saved
# analyses against the Linux build's (build/, on the real database), a lost
# connection through the exception handler, and where the client library is
# looked for (tests/windows/compare-demo-under-wine.sh).
#
#   scripts/windows/checks/client-double-demo.sh [windows build folder]
root="$(cd "$(dirname "$0")/../../.." && pwd)"
exec "$root/tests/windows/compare-demo-under-wine.sh" "${1:-$root/build-windows}" "$root/build"
