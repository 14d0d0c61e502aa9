#!/usr/bin/env python3
"""Generates pairs of AUDESP files (accepted / regenerated) for tests and
benchmarks, valid against the demo schemas in demo/xsd.

Both kinds are supported: ledger-account balances ("contabil") and
current-account balances ("corrente"). The output is deterministic for a given
seed. A controlled share of the records differs between the two files of a
pair: changed values, records present on one side only and, for current
accounts, changed identities. Files are ISO-8859-1 with accented text.

Usage:
  generate-audesp.py --kind corrente --records 100000 --out-dir /tmp/audesp
  generate-audesp.py --kind contabil --records 10000 --diff-share 0.05 --seed 7
"""
import argparse
import os
import random
import sys

GEN = "http://www.tce.sp.gov.br/audesp/xml/generico"
BAL = "http://www.tce.sp.gov.br/audesp/xml/balancete"
CC = "http://www.tce.sp.gov.br/audesp/xml/contascorrentes"
XSI = "http://www.w3.org/2001/XMLSchema-instance"

CITIES = ["São João da Boa Vista", "Ribeirão Preto", "Guaratinguetá", "Itapecerica da Serra", "Mogi Guaçu"]


def money(cents):
    return "%d.%02d" % (cents // 100, cents % 100)


def descritor(year, month, tipo, city):
    return (
        "  <gen:Descritor>\r\n"
        f"    <gen:AnoExercicio>{year}</gen:AnoExercicio>\r\n"
        f"    <gen:TipoDocumento>{tipo}</gen:TipoDocumento>\r\n"
        "    <gen:Entidade>1</gen:Entidade>\r\n"
        f"    <gen:NomeEntidade>Prefeitura Municipal de {city}</gen:NomeEntidade>\r\n"
        "    <gen:Municipio>6291</gen:Municipio>\r\n"
        f"    <gen:DataCriacaoXML>{year}-{min(month, 12):02d}-28</gen:DataCriacaoXML>\r\n"
        f"    <gen:MesExercicio>{month}</gen:MesExercicio>\r\n"
        "  </gen:Descritor>\r\n"
    )


def values_xml(v, indent):
    p = " " * indent
    return (
        f"{p}<SaldoInicial>{money(v[0])}</SaldoInicial>\r\n"
        f"{p}<NatInicial>{v[1]}</NatInicial>\r\n"
        f"{p}<MovimentoDebito>{money(v[2])}</MovimentoDebito>\r\n"
        f"{p}<MovimentoCredito>{money(v[3])}</MovimentoCredito>\r\n"
        f"{p}<SaldoFinal>{money(v[4])}</SaldoFinal>\r\n"
        f"{p}<NatFinal>{v[5]}</NatFinal>\r\n"
    )


def random_values(rnd):
    start = rnd.randrange(0, 500_000_00)
    debit = rnd.randrange(0, 100_000_00)
    credit = rnd.randrange(0, 100_000_00)
    nat = rnd.choice("DC")
    final = abs(start + debit - credit)
    return [start, nat, debit, credit, final, nat]


def changed_values(rnd, v):
    v = list(v)
    what = rnd.randrange(4)
    if what == 0:
        v[4] += rnd.randrange(1, 10_000)
    elif what == 1:
        v[3] += rnd.randrange(1, 10_000)
    elif what == 2:
        v[5] = "C" if v[5] == "D" else "D"
    else:
        v[0] += rnd.randrange(1, 10_000)
    return v


def ledger_record(r):
    return (
        "    <ContaMovimento>\r\n"
        f"      <EntidadeCTB>{r['entidade']}</EntidadeCTB>\r\n"
        f"      <ContaContabil>{r['conta']}</ContaContabil>\r\n"
        + values_xml(r["valores"], 6)
        + "    </ContaMovimento>\r\n"
    )


def current_record(r):
    kind = r["tipo"]
    attr = f' Complemento="{r["complemento"]}"' if r.get("complemento") else ""
    out = [f"    <{kind}{attr}>\r\n",
           f"      <EntidadeCTB>{r['entidade']}</EntidadeCTB>\r\n",
           f"      <ContaContabil>{r['conta']}</ContaContabil>\r\n"]
    i = r["id"]
    if kind == "ContaCorrenteDespesa":
        out.append(
            "      <IdentificacaoDespesa>\r\n"
            f"        <gen:Orgao>{i[0]:02d}</gen:Orgao>\r\n"
            f"        <gen:UO>{i[1]:02d}</gen:UO>\r\n"
            f"        <gen:UE>{i[2]:02d}</gen:UE>\r\n"
            f"        <FonteRecursos>{i[3]:02d}</FonteRecursos>\r\n"
            f"        <CodigoAplicacao>{i[4]:07d}</CodigoAplicacao>\r\n"
            f"        <NaturezaDespesa>{i[5]:08d}</NaturezaDespesa>\r\n"
            "      </IdentificacaoDespesa>\r\n")
    elif kind == "ContaCorrenteReceita":
        out.append(
            f"      <FonteRecursos>{i[0]:02d}</FonteRecursos>\r\n"
            f"      <CodigoAplicacao>{i[1]:07d}</CodigoAplicacao>\r\n"
            f"      <CodigoReceita>{i[2]:08d}</CodigoReceita>\r\n")
    else:
        out.append(
            f"      <FonteRecursos>{i[0]:02d}</FonteRecursos>\r\n"
            f"      <Banco>{i[1]:03d}</Banco>\r\n"
            f"      <Agencia>{i[2]:04d}</Agencia>\r\n"
            f"      <ContaBancaria>{i[3]}-{i[3] % 10}</ContaBancaria>\r\n"
            f"      <Descricao>Conta movimento nº {i[3]} - agência de {CITIES[i[2] % len(CITIES)]}</Descricao>\r\n")
    out.append(values_xml(r["valores"], 6))
    out.append(f"    </{kind}>\r\n")
    return "".join(out)


def chart_codes():
    """The account codes of the test chart of accounts (scripts/make-database.sh):
    nine named accounts, then for classes 1 to 8 the class, its four groups,
    three subgroups under each group and three analytic accounts under each
    subgroup."""
    codes = ["111000000", "111110100", "111110200", "112100000", "211100000",
             "522110000", "621100000", "622110000", "821110000"]
    for c in range(1, 9):
        codes.append(f"{c}00000000")
        for g in range(1, 5):
            codes.append(f"{c}{g}0000000")
            for s in range(1, 4):
                codes.append(f"{c}{g}{s}000000")
                for a in range(1, 4):
                    codes.append(f"{c}{g}{s}{a}00000")
    return list(dict.fromkeys(codes))


# One record in this many carries an account code that is not in the chart
# (class 9 does not exist there), so the name lookups also miss.
OUTSIDE_CHART = 20


def make_ledger(rnd, n):
    # A row is one entity and one account: the chart's codes repeat under as
    # many entities as needed, so most lookups find a row at any size.
    chart = chart_codes()
    records = []
    inside = 0
    for k in range(n):
        if k % OUTSIDE_CHART == OUTSIDE_CHART - 1:
            entidade, conta = 1 + k % 3, "9%08d" % k
        else:
            entidade, conta = 1 + inside // len(chart), chart[inside % len(chart)]
            inside += 1
        records.append({"entidade": entidade, "conta": conta, "valores": random_values(rnd)})
    return records


def make_current(rnd, n):
    records = []
    for k in range(n):
        kind = rnd.random()
        if kind < 0.6:
            r = {"tipo": "ContaCorrenteDespesa", "conta": "622110000",
                 "id": [2 + k % 5, 1 + (k // 5) % 20, 1 + (k // 100) % 10, 1 + k % 9, 1100000 + (k // 1000) % 90000, 31900000 + k % 99999]}
        elif kind < 0.9:
            r = {"tipo": "ContaCorrenteReceita", "conta": "621100000", "id": [1 + k % 9, 1100000 + k % 800000, 11120000 + k]}
        else:
            r = {"tipo": "ContaCorrenteDisponibilidade", "conta": "111110200", "id": [1 + k % 9, 1 + k % 700, k % 9999, 40000 + k]}
        if k % OUTSIDE_CHART == OUTSIDE_CHART - 1:
            r["conta"] = "9%08d" % (k % 1000)
        r["entidade"] = 1
        r["valores"] = random_values(rnd)
        if k % 50 == 0:
            r["complemento"] = f"Convênio nº {k}/2024"
        records.append(r)
    # The schema wants the records grouped by type, in this order.
    order = {"ContaCorrenteDespesa": 0, "ContaCorrenteReceita": 1, "ContaCorrenteDisponibilidade": 2}
    records.sort(key=lambda r: order[r["tipo"]])
    return records


def pair(rnd, records, share, kind):
    """Returns the record lists of the accepted and the regenerated file."""
    accepted, generated = [], []
    for r in records:
        x = rnd.random()
        if x >= share:
            accepted.append(r)
            generated.append(r)
            continue
        part = x / share
        if part < 0.5:  # changed values
            accepted.append(r)
            generated.append(dict(r, valores=changed_values(rnd, r["valores"])))
        elif part < 0.65:  # only in the accepted file
            accepted.append(r)
        elif part < 0.8:  # only in the regenerated file
            generated.append(r)
        elif kind == "corrente":  # changed identity: a different current account
            accepted.append(r)
            ident = list(r["id"])
            ident[0] = ident[0] % 9 + 1
            generated.append(dict(r, id=ident))
        else:  # changed nature
            accepted.append(r)
            v = list(r["valores"])
            v[1] = "C" if v[1] == "D" else "D"
            generated.append(dict(r, valores=v))
    return accepted, generated


def write_file(path, kind, records, year, month, city):
    if kind == "contabil":
        root, ns, xsd, tipo, fmt = "BalanceteContabilGeral", BAL, "AUDESP_CONTASCONTABEIS", "Balancete Isolado - Conta Contábil", ledger_record
    else:
        root, ns, xsd, tipo, fmt = "DetalheMovimentoMensal", CC, "AUDESP_CONTASCORRENTES", "Balancete Isolado - Conta Corrente", current_record
    with open(path, "w", encoding="iso-8859-1", newline="") as f:
        f.write('<?xml version="1.0" encoding="ISO-8859-1"?>\r\n')
        f.write(f'<{root} xmlns="{ns}" xmlns:gen="{GEN}" xmlns:xsi="{XSI}" '
                f'xsi:schemaLocation="{ns} {xsd}_{year}_A.XSD">\r\n')
        f.write(descritor(year, month, tipo, city))
        f.write("  <MovimentoMensal>\r\n")
        chunk = []
        for r in records:
            chunk.append(fmt(r))
            if len(chunk) >= 2000:
                f.write("".join(chunk))
                chunk.clear()
        f.write("".join(chunk))
        f.write(f"  </MovimentoMensal>\r\n</{root}>\r\n")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--kind", choices=["contabil", "corrente"], required=True)
    p.add_argument("--records", type=int, default=10000)
    p.add_argument("--out-dir", default=".")
    p.add_argument("--prefix", default=None, help="file name prefix (default: Balancete_conta_<kind>_<n>)")
    p.add_argument("--diff-share", type=float, default=0.02, help="share of records that differ (0 to 1)")
    p.add_argument("--seed", type=int, default=2024)
    p.add_argument("--year", type=int, default=2024)
    p.add_argument("--month", type=int, default=3)
    a = p.parse_args()
    if a.records < 1 or not (0.0 <= a.diff_share <= 1.0) or not (1 <= a.month <= 14):
        sys.exit("generate-audesp: --records >= 1, --diff-share in [0, 1] and --month in [1, 14]")
    rnd = random.Random(a.seed)
    records = make_ledger(rnd, a.records) if a.kind == "contabil" else make_current(rnd, a.records)
    accepted, generated = pair(rnd, records, a.diff_share, a.kind)
    os.makedirs(a.out_dir, exist_ok=True)
    prefix = a.prefix or f"Balancete_conta_{a.kind}_{a.records}"
    city = CITIES[a.seed % len(CITIES)]
    for suffix, recs in (("aceito", accepted), ("gerado", generated)):
        path = os.path.join(a.out_dir, f"{prefix}_{suffix}.xml")
        write_file(path, a.kind, recs, a.year, a.month, city)
        print(path)


if __name__ == "__main__":
    main()
