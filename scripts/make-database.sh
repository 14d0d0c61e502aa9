#!/usr/bin/env bash
# Placeholder: creates the year's database for tests and the demo.
set -euo pipefail
mkdir -p "$(dirname "$1")"
touch "$1"
