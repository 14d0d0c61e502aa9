#!/usr/bin/env python3
"""Independent reading of two AUDESP files and check of a saved comparison.

Reads two ledger-account ("contabil") or current-account ("corrente") files
the way the comparison windows are described to read them, builds the
expected comparison table (values of both files, status and description of
the first difference) and compares it, row by row and column by column, with
the table that verixduo-compare wrote with --salvar.

    independent_reading.py contabil|corrente FILE1 FILE2 SAVED.XML

Exit status: 0 when both tables agree, 1 when they differ, 2 on bad input.
Account names and types (NOME_CONPLA, TIPOCONTA) are not checked: they come
from the database, not from the files.
"""

import sys
import xml.parsers.expat

# ---------------------------------------------------------------- the tree


class Node:
    """One node of the document as the comparison windows see it."""

    __slots__ = ("kind", "name", "attrs", "children", "data", "parent")

    def __init__(self, kind, name="", attrs=None, data="", parent=None):
        self.kind = kind          # "element", "text", "comment", "pi"
        self.name = name          # qualified name as written (elements only)
        self.attrs = attrs or []  # ordered (qualified name, value)
        self.children = []
        self.data = data
        self.parent = parent

    def upper(self):
        # Names are compared after ASCII upper-casing only.
        return self.name.translate(ASCII_UPPER) if self.kind == "element" else ""

    def is_text_element(self):
        return (self.kind == "element" and len(self.children) == 1
                and self.children[0].kind == "text")

    def text(self):
        return self.children[0].data


ASCII_UPPER = {c: c - 32 for c in range(ord("a"), ord("z") + 1)}


class Refused(Exception):
    """A value longer than the column that keys or compares on it: the
    reading refuses the whole file rather than cut it."""


def whole(value, width, field):
    if len(value) > width:
        raise Refused("%s com %d caracteres (máximo %d)" % (field, len(value), width))
    return value


def parse(path):
    """Builds the tree with expat: prefixes kept, attributes in order,
    comments kept as their own nodes, the text of CDATA sections read as
    text, whitespace-only text dropped, adjacent character data joined into
    one text node."""
    parser = xml.parsers.expat.ParserCreate()  # no namespace processing
    parser.ordered_attributes = True
    root_holder = Node("element", "#document")
    stack = [root_holder]

    opened = []  # the character-data node still being filled, if any
    # Element names are matched by namespace and local name: the names of the
    # document element's namespace lose their prefix, those of the generic
    # AUDESP namespace are written "gen:", any other keeps its written prefix.
    scopes = [{}]  # prefix ("" for the default) -> namespace, per open element
    root_namespace = []

    def canonical(name, pairs):
        scope = dict(scopes[-1])
        for key, value in pairs:
            if key == "xmlns":
                scope[""] = value
            elif key.startswith("xmlns:"):
                scope[key[6:]] = value
        scopes.append(scope)
        prefix, _, local = name.rpartition(":")
        uri = scope.get(prefix)
        if not root_namespace:
            root_namespace.append(uri)
        if not uri:
            return name
        if uri == root_namespace[0]:
            return local
        if uri == "http://www.tce.sp.gov.br/audesp/xml/generico":
            return "gen:" + local
        return name

    def close_chars():
        opened.clear()

    def start(name, attrs):
        close_chars()
        pairs = [(attrs[i], attrs[i + 1]) for i in range(0, len(attrs), 2)]
        node = Node("element", canonical(name, pairs), pairs, parent=stack[-1])
        stack[-1].children.append(node)
        stack.append(node)

    def end(name):
        close_chars()
        stack.pop()
        scopes.pop()

    def chars(data):
        parent = stack[-1]
        kind = "text"
        last = parent.children[-1] if parent.children else None
        if last is not None and last.kind == kind and opened and opened[-1] is last:
            last.data += data
        else:
            node = Node(kind, data=data, parent=parent)
            parent.children.append(node)
            opened.clear()
            opened.append(node)

    def comment(data):
        close_chars()
        stack[-1].children.append(Node("comment", data=data, parent=stack[-1]))

    def pi(target, data):
        close_chars()
        stack[-1].children.append(Node("pi", name=target, data=data, parent=stack[-1]))

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = chars
    parser.CommentHandler = comment
    parser.ProcessingInstructionHandler = pi
    with open(path, "rb") as f:
        parser.ParseFile(f)

    def strip(node):
        node.children = [c for c in node.children
                         if not (c.kind == "text" and c.data.strip(" \t\r\n") == "")]
        for c in node.children:
            if c.kind == "element":
                strip(c)

    strip(root_holder)
    roots = [c for c in root_holder.children if c.kind == "element"]
    return roots[0]


def parent_upper(node):
    p = node.parent
    return p.upper() if p is not None and p.kind == "element" else ""


def to_int(text, what):
    # Surrounding blanks and control characters are not part of a code.
    t = text.strip("".join(chr(c) for c in range(33)))
    body = t[1:] if t[:1] in "+-" else t
    if not body.isdigit():
        raise ValueError("%s não é um número inteiro: %r" % (what, text))
    value = int(t)
    if value < -2**31 or value >= 2**31:
        raise ValueError("%s fora da faixa: %r" % (what, text))
    return value


# ------------------------------------------------------- ledger accounts

LEDGER_ROOTS = {"BALANCETECONTABILGERAL", "BALANCETECONTABILGERAL_13",
                "BALANCETECONTABILGERAL_14"}
LEDGER_VALUES = ["ENTIDADE", "CONTACONTABIL", "NATINICIAL", "SALDOINICIAL",
                 "MOVIMENTOCREDITO", "MOVIMENTODEBITO", "SALDOFINAL", "NATFINAL"]
LEDGER_WIDTH = {"NATINICIAL": 1, "SALDOINICIAL": 50, "MOVIMENTOCREDITO": 50,
                "MOVIMENTODEBITO": 50, "SALDOFINAL": 50, "NATFINAL": 1}

PAIRS = [
    ("SALDOINICIAL", "SALDO INICIAL DO XML 1 DIFERENTE DO SALDO INICIAL DO XML 2"),
    ("DEBITO", "DEBITO DO XML 1 DIFERENTE DO DEBITO DO XML 2"),
    ("CREDITO", "CREDITO DO XML 1 DIFERENTE DO CREDITO DO XML 2"),
    ("SALDOFINAL", "SALDO FINAL DO XML 1 DIFERENTE DO SALDO FINAL DO XML 2"),
    ("NATFINAL", "NATUREZA FINAL DO XML 1 DIFERENTE DA NATUREZA FINAL DO XML 2"),
    ("NATINICIAL", "NATUREZA INICIAL DO XML 1 DIFERENTE DA NATUREZA INICIAL DO XML 2"),
]
SLOT_MAP = [("NATINICIAL", "NATINICIAL"), ("SALDOINICIAL", "SALDOINICIAL"),
            ("CREDITO", "MOVIMENTOCREDITO"), ("DEBITO", "MOVIMENTODEBITO"),
            ("SALDOFINAL", "SALDOFINAL"), ("NATFINAL", "NATFINAL")]


class Window:
    """What the window keeps between files: slot and (current accounts)
    the record buffer and the keep-entity flag."""

    def __init__(self):
        self.mes = 0
        self.buffer = {}
        self.keep = 0


def advance_slot(win):
    # A third file would ask the clearing question; the audit runs two files.
    win.mes = win.mes + 1 if win.mes != 2 else 1


def read_ledger(path, win):
    root = parse(path)
    if root.upper() not in LEDGER_ROOTS:
        raise ValueError("raiz não é de Contas Contábeis")
    rows = []
    st = {"gravar": True, "row": None}

    def complete(row):
        return all(row.get(f) not in (None, "") for f in LEDGER_VALUES)

    def carrega(node):
        if node.kind != "element":
            return
        if node.is_text_element():
            up = node.upper()
            text = node.text()
            row = st["row"]
            if up == "ENTIDADECTB":
                row["ENTIDADE"] = to_int(text[:18], "ENTIDADECTB")
            elif up == "CONTACONTABIL":
                row["CONTACONTABIL"] = text[:18]
            elif up in LEDGER_WIDTH:
                row[up] = whole(text, LEDGER_WIDTH[up], up)
            st["gravar"] = complete(row)
        for c in node.children:
            carrega(c)

    def walk(node):
        if node.kind != "element":
            return
        if node.is_text_element() and node.upper() == "GEN:MESEXERCICIO":
            advance_slot(win)
        if not node.is_text_element() and parent_upper(node) == "MOVIMENTOMENSAL":
            if st["gravar"]:
                st["row"] = {}
                rows.append(st["row"])
            carrega(node)
        for c in node.children:
            walk(c)

    walk(root)
    return rows


def ledger_key(row):
    return (row.get("ENTIDADE"), row.get("CONTACONTABIL", ""))


def sort_key_none_first(value):
    return (0, 0) if value is None else (1, value)


def merge_ledger(table, rows, slot):
    # Stable order by entity then account: among equal keys the later
    # record of the file is merged last and so wins.
    ordered = sorted(rows, key=lambda r: (sort_key_none_first(r.get("ENTIDADE")),
                                          r.get("CONTACONTABIL", "")))
    for r in ordered:
        key = ledger_key(r)
        out = table.get(key)
        if out is None:
            out = {"ENTIDADE": key[0], "CONTACONTABIL": key[1]}
            table[key] = out
        for col, field in SLOT_MAP:
            out[col + str(slot)] = r.get(field, "") or ""


def analyse(table, slot):
    for row in table.values():
        row["SITUACAO"] = ""
        row["DESCSITUACAO"] = ""
        if slot != 2:
            continue
        # A row that one file does not list has all six columns of that file
        # empty: it is marked as not found there.
        listed = [any(row.get(base + str(n), "") for base, _ in PAIRS) for n in (1, 2)]
        if listed[0] != listed[1]:
            row["SITUACAO"] = "DF"
            row["DESCSITUACAO"] = "NÃO ENCONTRADO NO XML %d" % (2 if listed[0] else 1)
            continue
        for base, text in PAIRS:
            if row.get(base + "1", "") != row.get(base + "2", ""):
                row["SITUACAO"] = "DF"
                row["DESCSITUACAO"] = text
                break


# ------------------------------------------------------ current accounts

CURRENT_ROOTS = {"DETALHEMOVIMENTOMENSAL", "DETALHEMOVIMENTOMENSAL_13",
                 "DETALHEMOVIMENTOMENSAL_14"}
RECORD_PARENTS = {"CONTASCORRENTES", "LISTACADASTROS", "MOVIMENTOMENSAL",
                  "PPAINICIAL", "LDOINICIAL", "LOAINICIAL"}
CURRENT_VALUES = {"CONTACONTABIL": "CONTA", "SALDOINICIAL": "SALDOINICIAL",
                  "SALDOFINAL": "SALDOFINAL", "MOVIMENTOCREDITO": "CREDITO",
                  "MOVIMENTODEBITO": "DEBITO", "NATINICIAL": "NATINICIAL",
                  "NATFINAL": "NATFINAL"}
CODES = {"GEN:ORGAO", "GEN:UO", "GEN:UE"}
BUFFER_FIELDS = ["ENTIDADE", "CONTA", "CORRENTE", "CAMPOS", "NATINICIAL",
                 "NATFINAL", "SALDOINICIAL", "CREDITO", "DEBITO", "SALDOFINAL"]


def two_digits(value):
    return ("-" if value < 0 else "") + "%02d" % abs(value)


def read_current(path, win):
    root = parse(path)
    if root.upper() not in CURRENT_ROOTS:
        raise ValueError("raiz não é de Conta Corrente")
    rows = []
    buf = win.buffer
    for f in BUFFER_FIELDS:
        buf.setdefault(f, "")

    def limpa():
        for f in BUFFER_FIELDS:
            if win.keep == 1 and f in ("ENTIDADE", "CONTA"):
                continue
            buf[f] = ""

    def pega(node):
        value, name = "", ""
        if node.is_text_element():
            name = node.name
            value = node.text()
            if node.upper() in CODES:
                value = two_digits(to_int(value, node.name))
        up = node.upper()
        if up in CURRENT_VALUES:
            buf[CURRENT_VALUES[up]] = value
        else:
            buf["CORRENTE"] += " " + value
            buf["CAMPOS"] += " " + name
            if up in ("ENTIDADE", "ENTIDADECTB"):
                buf["ENTIDADE"] = value
        attr_text = "".join(' [%s = "%s"]' % (k, v) for k, v in node.attrs)
        buf["CORRENTE"] += " " + attr_text
        for c in node.children:
            pega(c)

    def walk(node):
        if node.kind != "element":
            return
        if node.is_text_element() and node.upper() == "GEN:MESEXERCICIO":
            advance_slot(win)
        if not node.is_text_element() and parent_upper(node) in RECORD_PARENTS:
            limpa()
            win.keep = 1 if "CONTA-CONTABIL" in path else 0
            pega(node)
            ent = buf["ENTIDADE"]
            rows.append({
                "TAG": whole(node.name, 80, "TAG"),
                "CAMPOS": buf["CAMPOS"][:200],
                "MES": win.mes,
                "CONTA": whole(buf["CONTA"], 20, "CONTA"),
                "ENTIDADE": to_int(ent, "ENTIDADE") if ent != "" else None,
                "CORRENTE": whole(buf["CORRENTE"], 200, "CORRENTE"),
                "NATINICIAL": whole(buf["NATINICIAL"], 1, "NATINICIAL"),
                "SALDOINICIAL": whole(buf["SALDOINICIAL"], 50, "SALDOINICIAL"),
                "MOVIMENTOCREDITO": whole(buf["CREDITO"], 50, "MOVIMENTOCREDITO"),
                "MOVIMENTODEBITO": whole(buf["DEBITO"], 50, "MOVIMENTODEBITO"),
                "SALDOFINAL": whole(buf["SALDOFINAL"], 50, "SALDOFINAL"),
                "NATFINAL": whole(buf["NATFINAL"], 1, "NATFINAL"),
            })
        for c in node.children:
            walk(c)

    walk(root)
    return rows


def current_key(row):
    return (row["TAG"], row["CONTA"], row["CORRENTE"])


def merge_current(table, rows, slot):
    for r in sorted(rows, key=current_key):  # stable: later duplicate wins
        key = current_key(r)
        out = table.get(key)
        if out is None:
            out = {"ENTIDADE": r["ENTIDADE"], "CONTA": r["CONTA"],
                   "CORRENTE": r["CORRENTE"], "CAMPOS": r["CAMPOS"], "TAG": r["TAG"]}
            table[key] = out
        out["MES"] = slot
        for col, field in SLOT_MAP:
            out[col + str(slot)] = r[field]


# ------------------------------------------------------- the saved packet


def read_packet(path):
    """Rows of a saved analysis: ROW attributes, absent ones empty."""
    parser = xml.parsers.expat.ParserCreate()
    rows = []
    fields = {}

    def start(name, attrs):
        if name == "FIELD":
            fields[attrs.get("attrname")] = attrs.get("fieldtype")
        elif name == "ROW":
            rows.append(dict(attrs))

    parser.StartElementHandler = start
    with open(path, "rb") as f:
        parser.ParseFile(f)
    return fields, rows


def norm(value):
    return "" if value is None else str(value)


def compare(kind, expected, fields, got_rows):
    if kind == "contabil":
        columns = ["ENTIDADE", "CONTACONTABIL"]
        keyf = lambda r: (norm(r.get("ENTIDADE")), norm(r.get("CONTACONTABIL")))
    else:
        columns = ["TAG", "CAMPOS", "MES", "CONTA", "ENTIDADE", "CORRENTE"]
        keyf = lambda r: (norm(r.get("TAG")), norm(r.get("CONTA")), norm(r.get("CORRENTE")))
    for slot in (1, 2):
        columns += [base + str(slot) for base, _ in SLOT_MAP]
    columns += ["SITUACAO", "DESCSITUACAO"]
    problems = []
    for c in columns:
        if c not in fields:
            problems.append("coluna ausente no arquivo salvo: %s" % c)
    want = {}
    for r in expected.values():
        want[keyf(r)] = r
    got = {}
    for r in got_rows:
        k = keyf(r)
        if k in got:
            problems.append("linha repetida no arquivo salvo: %r" % (k,))
        got[k] = r
    for k in want:
        if k not in got:
            problems.append("linha esperada e ausente: %r" % (k,))
    for k in got:
        if k not in want:
            problems.append("linha a mais no arquivo salvo: %r" % (k,))
    for k in want:
        if k not in got:
            continue
        for c in columns:
            a, b = norm(want[k].get(c)), norm(got[k].get(c))
            if a != b:
                problems.append("linha %r coluna %s: esperado %r, obtido %r" % (k, c, a, b))
    return problems


def refuses(kind, f1, f2):
    """--recusa: whether this reading refuses one of the files too (the
    program refused the pair)."""
    win = Window()
    try:
        for path in (f1, f2):
            if kind == "contabil":
                read_ledger(path, win)
            else:
                read_current(path, win)
    except Refused as e:
        print("recusado também pela leitura independente: %s" % e)
        return 0
    print("a leitura independente não recusa estes arquivos")
    return 1


def main(argv):
    if len(argv) == 5 and argv[1] == "--recusa" and argv[2] in ("contabil", "corrente"):
        return refuses(*argv[2:])
    if len(argv) != 5 or argv[1] not in ("contabil", "corrente"):
        sys.stderr.write(__doc__)
        return 2
    kind, f1, f2, saved = argv[1:]
    win = Window()
    table = {}
    try:
        for path in (f1, f2):
            if kind == "contabil":
                rows = read_ledger(path, win)
                merge_ledger(table, rows, win.mes)
            else:
                rows = read_current(path, win)
                merge_current(table, rows, win.mes)
            analyse(table, win.mes)
        fields, got = read_packet(saved)
    except (ValueError, OSError, xml.parsers.expat.ExpatError, Refused) as e:
        print("auditoria: entrada inválida: %s" % e)
        return 2
    problems = compare(kind, table, fields, got)
    for p in problems[:200]:
        print(p)
    if len(problems) > 200:
        print("... e mais %d diferenças" % (len(problems) - 200))
    print("auditoria: %d linhas esperadas, %d linhas salvas, %d diferenças"
          % (len(table), len(got), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
