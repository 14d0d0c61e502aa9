#pragma once
// What the two comparison windows share, without a screen: their state, their
// tables, their XML document and their command handlers. The ledger-account
// window (TFrmContabil) and the current-account window (TFrmCorrenteMes)
// derive from it; the Qt views in forms/ bind widgets to this state and call
// the handlers, and the command-line program drives the same handlers.
//
// Every message and question goes through the dialog service. Errors that a
// handler does not catch leave it as exceptions (core/Errors.h), for the
// application exception handler.
#include "memtable/MemTable.h"
#include "xml/XmlDocument.h"
#include <QString>
#include <functional>

namespace vx {

class ComparisonWindow {
public:
    virtual ~ComparisonWindow() = default;

    // --- controls the handlers read and write ---------------------------------
    QString EdtArq1;              // text of the file box
    bool RadioButton1 = true;     // "Mostrar Todos"
    bool RadioButton2 = false;    // "Mostrar apenas registros com Inconsistências"
    bool CheckBox1 = false;       // "Filtra apenas Contas Analiticas" (ledger window only)
    QString OPFileFileName;       // file name the open-file dialog holds

    // --- window state -------------------------------------------------------
    MemTable CdsArq1;
    MemTable CdsCompara;
    XmlDocument XMLDoc;
    QString MES = QStringLiteral("0");
    int SITUACAO = 0;
    int ERROR = 0;
    QString ARQUIVO;

    // --- handlers --------------------------------------------------------------
    virtual QString caption() const = 0;
    virtual void FormShow() = 0;
    virtual void BtnOkClick() = 0;        // "Inserir Dados"
    virtual void btnanaliseClick() = 0;   // "Analisar Dados"
    virtual void RzBitBtn4Click() = 0;    // "Salvar Dados"
    virtual void RzBitBtn1Click() = 0;    // "Limpar Dados"
    virtual void RzBitBtn3Click() = 0;    // "Imprimir Dados"
    virtual void RadioButton1Click() = 0; // "Mostrar Todos"
    virtual void RadioButton2Click() = 0; // "Mostrar apenas registros com Inconsistências"
    virtual void EdtArq1ButtonClick() = 0;

    // The saved analysis in the data folder (code "D").
    virtual QString savedAnalysisPath() const = 0;
    // Text of the report's status label for the current row of CdsCompara.
    QString StatusPrint() const;

    // --- hooks for the view ---------------------------------------------------
    std::function<void()> onControlsChanged; // EdtArq1 / radio buttons / check box changed by a handler
    std::function<void()> onFocusFileBox;    // a handler put the focus into the file box
    std::function<void()> runReport;         // "Imprimir Dados" with rows: show the report preview

protected:
    void notifyControls() { if (onControlsChanged) onControlsChanged(); }
};

} // namespace vx
