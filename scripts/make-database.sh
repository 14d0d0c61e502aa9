#!/usr/bin/env bash
# Creates the accounting system's database of one year, as the program reads
# it: tables CADCLI (the entity), LOGO (a small bitmap) and CONPLA_TCE (a chart
# of a few hundred accounts), text in WIN1252. Uses the embedded engine through
# isql-fb, so no server needs to run. Idempotent: the database at the given
# path is made again from scratch (built under a temporary name and moved into
# place, so a failed run never leaves a half-made file).
#
#   scripts/make-database.sh [--contas N] [--sem-indice] <path/KORU2024.FDB> [year]
#
# --contas N     the chart grows to about N accounts (more analytic accounts
#                under each subgroup), as a real office's chart does;
# --sem-indice   CONPLA_TCE is keyed by a surrogate PK_CONPLA field, so
#                nothing indexes BALCO (as many of the system's tables are).
set -euo pipefail

accounts=0
no_index=0
while [ $# -gt 0 ]; do
  case "$1" in
    --contas)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "make-database: --contas pede um número" >&2; exit 2; }
      accounts="$2"; shift 2 ;;
    --sem-indice) no_index=1; shift ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "uso: $0 [--contas N] [--sem-indice] <caminho do banco KORU<ano>.FDB> [ano]" >&2
  exit 2
fi
year="${2:-2024}"
if ! [[ "$year" =~ ^[0-9]{4}$ ]]; then
  echo "make-database: ano inválido: '$year' (use quatro dígitos, ex.: 2024)" >&2
  exit 2
fi
if ! command -v isql-fb >/dev/null 2>&1; then
  echo "make-database: isql-fb não encontrado; rode ./scripts/install-deps.sh" >&2
  exit 1
fi

folder="$(dirname "$1")"
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
target="$folder/$(basename "$1")"
work="$(mktemp -d "$folder/.make-database.XXXXXX")"
trap 'rm -rf "$work"' EXIT
building="$work/building.fdb"

# A 16x16 24-bit Windows bitmap: a blue frame with a yellow diagonal.
le32() { printf '%02X%02X%02X%02X' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
le16() { printf '%02X%02X' $(($1 & 255)) $((($1 >> 8) & 255)); }
bitmap_hex() {
  local w=16 h=16 row=48 size=$((54 + 16 * 48)) x y hex
  hex="424D$(le32 $size)00000000$(le32 54)"
  hex+="$(le32 40)$(le32 $w)$(le32 $h)$(le16 1)$(le16 24)$(le32 0)$(le32 $((16 * 48)))$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
  for ((y = 0; y < h; y++)); do
    for ((x = 0; x < w; x++)); do
      if ((x == 0 || y == 0 || x == w - 1 || y == h - 1)); then hex+="A03C14"      # blue (BGR)
      elif ((x == y || x == w - 1 - y)); then hex+="00D7FF"                        # yellow
      else hex+="FFFFFF"; fi
    done
  done
  printf '%s' "$hex"
}

# The chart's key: BALCO, or a surrogate field filled by a trigger.
chart_key() {
  if [ "$no_index" = 1 ]; then
    printf '  PK_CONPLA INTEGER NOT NULL,\n  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (PK_CONPLA)'
  else
    printf '  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)'
  fi
}
chart_key_trigger() {
  [ "$no_index" = 1 ] || return 0
  printf 'CREATE SEQUENCE SQ_CONPLA;\nSET TERM ^ ;\n'
  printf 'CREATE TRIGGER TG_CONPLA FOR CONPLA_TCE BEFORE INSERT AS BEGIN\n'
  printf '  IF (NEW.PK_CONPLA IS NULL) THEN NEW.PK_CONPLA = NEXT VALUE FOR SQ_CONPLA;\nEND^\nSET TERM ; ^'
}
# More analytic accounts, up to about the number asked for: codes whose last
# five digits are not zero, under the subgroups in turn.
more_accounts() {
  [ "$accounts" -gt 0 ] || return 0
  cat <<MORE
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE n INTEGER; DECLARE k INTEGER; DECLARE c INTEGER; DECLARE g INTEGER; DECLARE s INTEGER;
BEGIN
  SELECT COUNT(*) FROM CONPLA_TCE INTO :n;
  k = 1;
  WHILE (n < $accounts) DO
  BEGIN
    c = 1 + MOD(k, 8); g = 1 + MOD(k / 8, 4); s = 1 + MOD(k / 32, 3);
    INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO, ESPECIFIC)
    VALUES (:c || :g || :s || '9' || LPAD(:k, 5, '0'), 'Conta de Detalhamento ' || :k || ' – Execução',
            'A', IIF(MOD(:c, 2) = 1, 'D', 'C'), :c, 'Detalhamento da conta');
    n = n + 1;
    k = k + 1;
  END
END^
SET TERM ; ^
COMMIT;
MORE
}

cat > "$work/create.sql" <<SQL
SET NAMES UTF8;
CREATE DATABASE '$building' USER 'KORUDBA8' PASSWORD 'tovu' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;

CREATE TABLE CADCLI (
  CGC VARCHAR(18) NOT NULL, CLNT1 VARCHAR(35), CLNT2 VARCHAR(70), CLNT3 VARCHAR(30), CID VARCHAR(30),
  ENDERE VARCHAR(30), MEXER VARCHAR(4), CADAUT VARCHAR(1), EMPREQ VARCHAR(1),
  PRE VARCHAR(30), PREN VARCHAR(30), DFI VARCHAR(30), DFIN VARCHAR(30), TES VARCHAR(30), TESN VARCHAR(30),
  CON VARCHAR(30), CONN VARCHAR(30), ODE VARCHAR(30), ODEN VARCHAR(30), ALM VARCHAR(30), ALMN VARCHAR(30),
  SEC VARCHAR(30), SECN VARCHAR(30), PES VARCHAR(30), PESN VARCHAR(30), LAN VARCHAR(30), LANN VARCHAR(30),
  TIMB VARCHAR(1), VIEM SMALLINT, TIPIMP VARCHAR(2), TAFO SMALLINT, MFIO SMALLINT, MVM DOUBLE PRECISION,
  SEN VARCHAR(3), DTMOE TIMESTAMP, CORZER VARCHAR(1), NOVVEL SMALLINT, AUTORIZN VARCHAR(30), AUTORIZC VARCHAR(30),
  CONTABN VARCHAR(30), CONTABC VARCHAR(30), DEPEDU DOUBLE PRECISION, VALIDO VARCHAR(10), PRINTEMP VARCHAR(1),
  RECMAT VARCHAR(1), FORNEC VARCHAR(1), PROC VARCHAR(1), ALTANTER VARCHAR(1), EST VARCHAR(2), ESTADO VARCHAR(15),
  CHAVE VARCHAR(30), ALMOXARIFE VARCHAR(1), ORCAMENTO VARCHAR(10), EMPPADRAO VARCHAR(30), SUBPADRAO VARCHAR(30),
  SEN0 CHAR(1), ALMOLIC CHAR(1), ALMOEMP CHAR(1), SEN2 CHAR(1), RESTO CHAR(1), RODAPE VARCHAR(160),
  ULTEMPGERLICIT INTEGER, CPFPRE VARCHAR(25), CPFCON VARCHAR(25), BLOQUEIO DATE, ANULAREPNUM VARCHAR(1),
  RESERVA VARCHAR(1), CONTROLE_RESERVA VARCHAR(1), DOTACAO_RESERVA VARCHAR(1), ALMOLICBLOQ CHAR(1),
  ALMOFICEMP VARCHAR(1), ALMODESDOBRO VARCHAR(1), EMPRESA INTEGER, BAIXA VARCHAR(1), ESTOQUE_SETOR VARCHAR(1),
  LIQUIDACAO VARCHAR(1), BLOQUEIOC DATE, BLOQUEIOP DATE, ORDIMP VARCHAR(1), ORDCRE VARCHAR(1), ATU_CHAVE VARCHAR(1),
  ALMOFICLIC CHAR(1), ALMODESDOBROLIC CHAR(1), BLOQUEIO_CONDIA DATE, DIGITO_EMP VARCHAR(1), TRAVA DATE,
  PRITEMEMP VARCHAR(1), DESDOBRO_EMPENHO VARCHAR(1),
  CONSTRAINT PK_CADCLI PRIMARY KEY (CGC)
);

CREATE TABLE LOGO (
  LOGO BLOB SUB_TYPE 0 SEGMENT SIZE 80,
  MOSTRA CHAR(1)
);

CREATE TABLE CONPLA_TCE (
  BALCO VARCHAR(18) NOT NULL, TITCO VARCHAR(90), D_C VARCHAR(1), CREDIT DOUBLE PRECISION, DEBIT DOUBLE PRECISION,
  SALDO DOUBLE PRECISION, TIPO VARCHAR(1), GRUPO VARCHAR(1), ESPECIFIC VARCHAR(50), FUNCAO VARCHAR(1024),
  N1 VARCHAR(18), N2 VARCHAR(18), N3 VARCHAR(18), N4 VARCHAR(18), N5 VARCHAR(18), N6 VARCHAR(18), N7 VARCHAR(18),
  N8 VARCHAR(18), N9 VARCHAR(18), N10 VARCHAR(18), USUARIO VARCHAR(1),
$(chart_key)
);
$(chart_key_trigger)
COMMIT;

INSERT INTO CADCLI (CGC, CLNT1, CLNT2, CLNT3, CID, ENDERE, MEXER, EST, ESTADO, PRE, PREN, CON, CONN, TES, TESN,
                    SEN0, RESTO, VIEM, MVM, DTMOE, EMPRESA, RODAPE, CPFPRE, CPFCON)
VALUES ('46.523.015/0001-35', 'PREF. MUNICIPAL DE SÃO JOSÉ DO VALE', 'PREFEITURA MUNICIPAL DE SÃO JOSÉ DO VALE',
        'ESTÂNCIA TURÍSTICA', 'SÃO JOSÉ DO VALE', 'PRAÇA DA MATRIZ, 100 - CENTRO', '$year', 'SP', 'SÃO PAULO',
        'JOÃO ANTÔNIO GONÇALVES', 'PREFEITO MUNICIPAL', 'MÁRCIA ARAÚJO', 'CONTADORA CRC 1SP123456',
        'JOSÉ CARLOS PÁDUA', 'TESOUREIRO', 'S', 'N', 1, 0, '$year-01-02 08:00:00', 1,
        'Rua da Conceição, 45 – São José do Vale – SP', '123.456.789-09', '987.654.321-00');
INSERT INTO CADCLI (CGC, CLNT1, ENDERE, MEXER)
VALUES ('46.523.015/0002-16', 'CÂMARA MUNICIPAL DE SÃO JOSÉ', 'AV. DOS ANDRADAS, 200', '$year');

INSERT INTO LOGO (LOGO, MOSTRA) VALUES (x'$(bitmap_hex)', 'S');

-- Accounts that the sample files and the tests name.
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('111000000', 'Ativo Circulante', 'S', 'D', '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('111110100', 'Caixa e Equivalentes de Caixa em Moeda Nacional', 'A', 'D', '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('111110200', 'Bancos Conta Movimento – Recursos Próprios', 'A', 'D', '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('112100000', 'Créditos Tributários a Receber', 'A', 'D', '1');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('211100000', 'Pessoal a Pagar', 'A', 'C', '2');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('522110000', 'Dotação Orçamentária Inicial', 'A', 'D', '5');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('621100000', 'Previsão Inicial da Receita', 'A', 'C', '6');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('622110000', 'Crédito Disponível', 'A', 'C', '6');
INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES ('821110000', 'Disponibilidade por Destinação de Recursos', 'A', 'C', '8');

-- The rest of the chart: classes, groups and subgroups (synthetic) and
-- three analytic accounts under each subgroup.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE c INTEGER; DECLARE g INTEGER; DECLARE s INTEGER; DECLARE a INTEGER;
  DECLARE code VARCHAR(18); DECLARE classe VARCHAR(60); DECLARE nature VARCHAR(1);
BEGIN
  c = 1;
  WHILE (c <= 8) DO
  BEGIN
    classe = DECODE(c, 1, 'Ativo', 2, 'Passivo e Patrimônio Líquido', 3, 'Variação Patrimonial Diminutiva',
                       4, 'Variação Patrimonial Aumentativa', 5, 'Controles da Aprovação do Planejamento e Orçamento',
                       6, 'Controles da Execução do Planejamento e Orçamento', 7, 'Controles Devedores',
                       'Controles Credores');
    nature = IIF(c IN (1, 3, 5, 7), 'D', 'C');
    code = c || '00000000';
    IF (NOT EXISTS (SELECT 1 FROM CONPLA_TCE WHERE BALCO = :code)) THEN
      INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO) VALUES (:code, :classe, 'S', :nature, :c);
    g = 1;
    WHILE (g <= 4) DO
    BEGIN
      code = c || g || '0000000';
      IF (NOT EXISTS (SELECT 1 FROM CONPLA_TCE WHERE BALCO = :code)) THEN
        INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO)
        VALUES (:code, :classe || ' – Grupo ' || :g, 'S', :nature, :c);
      s = 1;
      WHILE (s <= 3) DO
      BEGIN
        code = c || g || s || '000000';
        IF (NOT EXISTS (SELECT 1 FROM CONPLA_TCE WHERE BALCO = :code)) THEN
          INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO)
          VALUES (:code, 'Subgrupo ' || :c || '.' || :g || '.' || :s || ' de ' || :classe, 'S', :nature, :c);
        a = 1;
        WHILE (a <= 3) DO
        BEGIN
          code = c || g || s || a || '00000';
          IF (NOT EXISTS (SELECT 1 FROM CONPLA_TCE WHERE BALCO = :code)) THEN
            INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO, ESPECIFIC)
            VALUES (:code, 'Conta Analítica ' || :c || '.' || :g || '.' || :s || '.' || :a || ' – Movimentação e Apuração',
                    'A', :nature, :c, 'Específica de execução orçamentária');
          a = a + 1;
        END
        s = s + 1;
      END
      g = g + 1;
    END
    c = c + 1;
  END
END^
SET TERM ; ^
COMMIT;
$(more_accounts)
SQL

# The new file is opened by nobody else yet, so the engine may keep its lock
# files in the work folder: no need for write access to the shared lock folder.
mkdir -p "$work/lock"
if ! FIREBIRD_LOCK="$work/lock" isql-fb -q -b -m -i "$work/create.sql" > "$work/isql.log" 2>&1; then
  echo "make-database: falha ao criar o banco $target" >&2
  cat "$work/isql.log" >&2
  exit 1
fi
chmod 0664 "$building"
mv -f "$building" "$target"
