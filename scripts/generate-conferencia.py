#!/usr/bin/env python3
"""Generates a ledger file and a current-account file of the same entity,
year and month for the ledger/current-account check ("verixduo-compare
conferencia"), valid against the demo schemas in demo/xsd.

The current-account file is the one generate-audesp.py makes; the ledger file
holds, for every ledger account with current accounts, the sums of its
current accounts (so the pair agrees), and is filled up to the same number of
records with ledger rows of other accounts. --diff-share changes the ledger
row of that share of the accounts with current accounts.

Usage:
  generate-conferencia.py --records 500000 --out-dir /tmp/audesp
"""
import argparse
import importlib.util
import os
import random
import sys

_spec = importlib.util.spec_from_file_location(
    "generate_audesp", os.path.join(os.path.dirname(os.path.abspath(__file__)), "generate-audesp.py"))
audesp = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(audesp)


def signed(value, nature):
    return value if nature == "D" else -value


def ledger_from_sums(current):
    """One ledger row per (entity, account) of the current accounts: their sums."""
    sums = {}
    for r in current:
        v = r["valores"]
        s = sums.setdefault((r["entidade"], r["conta"]), [0, 0, 0, 0])
        s[0] += signed(v[0], v[1])
        s[1] += v[2]
        s[2] += v[3]
        s[3] += signed(v[4], v[5])
    rows = []
    for (entidade, conta), s in sorted(sums.items()):
        valores = [abs(s[0]), "D" if s[0] >= 0 else "C", s[1], s[2], abs(s[3]), "D" if s[3] >= 0 else "C"]
        rows.append({"entidade": entidade, "conta": conta, "valores": valores})
    return rows


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--records", type=int, default=10000, help="records of each file")
    p.add_argument("--out-dir", default=".")
    p.add_argument("--prefix", default=None, help="file name prefix (default: Conferencia_<n>)")
    p.add_argument("--diff-share", type=float, default=0.0,
                   help="share of the accounts with current accounts whose ledger row differs")
    p.add_argument("--seed", type=int, default=2024)
    p.add_argument("--year", type=int, default=2024)
    p.add_argument("--month", type=int, default=3)
    a = p.parse_args()
    if a.records < 1 or not (0.0 <= a.diff_share <= 1.0) or not (1 <= a.month <= 14):
        sys.exit("generate-conferencia: --records >= 1, --diff-share in [0, 1] and --month in [1, 14]")
    rnd = random.Random(a.seed)
    current = audesp.make_current(rnd, a.records)
    ledger = ledger_from_sums(current)
    for r in ledger:
        if rnd.random() < a.diff_share:
            r["valores"] = audesp.changed_values(rnd, r["valores"])
    taken = {(r["entidade"], r["conta"]) for r in ledger}
    for r in audesp.make_ledger(rnd, a.records + len(ledger)):
        if len(ledger) >= a.records:
            break
        if (r["entidade"], r["conta"]) not in taken:
            ledger.append(r)
    os.makedirs(a.out_dir, exist_ok=True)
    prefix = a.prefix or f"Conferencia_{a.records}"
    city = audesp.CITIES[a.seed % len(audesp.CITIES)]
    for kind, recs, name in (("contabil", ledger, "balancete"), ("corrente", current, "conta_corrente")):
        path = os.path.join(a.out_dir, f"{prefix}_{name}.xml")
        audesp.write_file(path, kind, recs, a.year, a.month, city)
        print(path)


if __name__ == "__main__":
    main()
