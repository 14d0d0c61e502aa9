#pragma once
// Fixture of the current-account window tests: the window (real schema check
// or load-only), a builder of small current-account files and a way to find
// a comparison row by a piece of its identity text.
#include "current/TFrmCorrenteMes.h"
#include "ledger/ComparisonTestBase.h"

namespace vx::test {

class CurrentTestBase : public ComparisonTestBase {
protected:
    using Window = LoadOnlyWindow<TFrmCorrenteMes>;

    // A current-account document with `records` inside "MovimentoMensal".
    static QByteArray currentXml(const QByteArray& records, const QByteArray& year = "2024", bool withMonth = true,
                                 const QByteArray& root = "DetalheMovimentoMensal")
    {
        QByteArray month = withMonth ? "<gen:MesExercicio>3</gen:MesExercicio>" : "";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root
            + " xmlns:gen=\"http://www.tce.sp.gov.br/audesp/xml/generico\" xmlns:GEN=\"urn:g\" xmlns:x=\"urn:x\">"
              "<gen:Descritor>"
            + month + "<gen:AnoExercicio>" + year
            + "</gen:AnoExercicio></gen:Descritor>"
              "<MovimentoMensal>"
            + records + "</MovimentoMensal></" + root + ">";
    }

    void insert(TFrmCorrenteMes& w, const QString& path)
    {
        w.EdtArq1 = path;
        w.btnokClick();
    }

    // A field of a file's row by its name.
    static std::string fieldOf(const CurrentRecord& row, std::string_view name)
    {
        if (name == "TAG")
            return std::string(row.tag());
        if (name == "CAMPOS")
            return std::string(row.campos());
        if (name == "MES")
            return std::to_string(row.mes);
        if (name == "CONTA")
            return std::string(row.conta());
        if (name == "ENTIDADE")
            return std::string(row.entidade());
        if (name == "CORRENTE")
            return std::string(row.corrente());
        for (const ValueColumn& c : ValueColumns::all())
            if (c.element == name)
                return std::string(row.value(c.id));
        ADD_FAILURE() << "no field " << name;
        return {};
    }

    // Reads a document into CdsArq1 as "Inserir Dados" does before merging.
    void read(TFrmCorrenteMes& w, const QString& path)
    {
        w.XMLDoc.loadFromFile(path.toStdString());
        w.SITUACAO = WalkStatus::NotStarted;
        w.carregar(path, 1);
    }

    // Makes current the first row of `t` whose CORRENTE holds `piece`.
    static bool findByIdentity(MemTable& t, const std::string& piece)
    {
        for (int i = 0; i < t.recordCount(); ++i) {
            if (std::string(t.valueAt(i, t.field("CORRENTE"))).find(piece) != std::string::npos) {
                t.moveToView(i);
                return true;
            }
        }
        return false;
    }

    static QString fixture(const char* name) { return fixturePath(QStringLiteral("current/") + QLatin1String(name)); }
};

} // namespace vx::test
