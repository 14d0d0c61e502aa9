#pragma once
// Fixture of the ledger-account window tests: the window (real schema check
// or load-only) and a builder of small ledger-account files.
#include "ledger/ComparisonTestBase.h"
#include "ledger/TFrmContabil.h"

namespace vx::test {

class LedgerTestBase : public ComparisonTestBase {
protected:
    using Window = LoadOnlyWindow<TFrmContabil>;

    // A ledger-account document: root, descriptor (year, optional month), and
    // `records` inside "MovimentoMensal".
    static QByteArray ledgerXml(const QByteArray& records, const QByteArray& year = "2024", bool withMonth = true,
                                const QByteArray& root = "BalanceteContabilGeral")
    {
        QByteArray month = withMonth ? "<gen:MesExercicio>3</gen:MesExercicio>" : "";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root
            + " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\">"
              "<gen:Descritor>"
            + month + "<gen:AnoExercicio>" + year
            + "</gen:AnoExercicio></gen:Descritor>"
              "<MovimentoMensal>"
            + records + "</MovimentoMensal></" + root + ">";
    }

    static QByteArray record(const QByteArray& entity, const QByteArray& account,
                             const QByteArray& saldoInicial = "1.00", const QByteArray& credito = "0.00")
    {
        return "<ContaMovimento><EntidadeCTB>" + entity + "</EntidadeCTB><ContaContabil>" + account
            + "</ContaContabil><SaldoInicial>" + saldoInicial
            + "</SaldoInicial><NatInicial>D</NatInicial>"
              "<MovimentoDebito>0.00</MovimentoDebito><MovimentoCredito>"
            + credito
            + "</MovimentoCredito>"
              "<SaldoFinal>1.00</SaldoFinal><NatFinal>D</NatFinal></ContaMovimento>";
    }

    // Inserts a file as the user does: the path in the file box, "Inserir Dados".
    void insert(TFrmContabil& w, const QString& path)
    {
        w.EdtArq1 = path;
        w.BtnOkClick();
    }

    static QString fixture(const char* name) { return fixturePath(QStringLiteral("ledger/") + QLatin1String(name)); }
};

} // namespace vx::test
