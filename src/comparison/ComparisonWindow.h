#pragma once
// What the two comparison windows share, without a screen: the comparison
// (ComparisonSession) and its presenter. The window runs the comparison's
// steps from its command handlers, tells each step's outcome as the message
// boxes of the program, and answers the comparison's questions
// (ComparisonChoices) by asking the user, all through the dialog service.
// The ledger-account window (TFrmContabil) and the current-account window
// (TFrmCorrenteMes) derive from it and from their kind's comparison; the Qt
// views in forms/ bind widgets to this state and call the handlers.
//
// Errors that a handler does not catch leave it as exceptions
// (core/Errors.h), for the application exception handler.
#include "comparison/ComparisonChoices.h"
#include "comparison/ComparisonMessages.h"
#include "comparison/ComparisonSession.h"
#include "validation/SchemaCheckDialogs.h"
#include <QString>
#include <functional>

namespace vx {

class ComparisonWindow : public virtual ComparisonSession, public ComparisonChoices {
public:
    ComparisonWindow();
    ~ComparisonWindow() override;

    QString OPFileFileName; // file name the open-file dialog holds

    // --- what the window does, by intent ---------------------------------------
    virtual QString caption() const = 0;
    // Opens the window: reloads the saved analysis, slot back to none.
    virtual void FormShow();
    // "Inserir Dados" on `path`: the file box gets the path, then the window's
    // "Inserir Dados" runs (for the comparison windows, insertFileInBox).
    void insertFile(const QString& path);
    // "Analisar Dados": clears and recomputes the marks of the rows shown.
    virtual void analyse();
    // "Salvar Dados": writes the whole comparison table to the saved analysis.
    // True when it was written; false when there was nothing to save.
    bool save();
    // Before the window closes (or the main window opens another one): with
    // changes not saved, asks whether to save them first. True when the
    // window may close: saved, or the user chose not to save; false when the
    // user cancelled or the save did not happen.
    bool confirmClose();
    // "Limpar Dados": asks, deletes the saved analysis and empties the table.
    void clear();
    // "Imprimir Dados": the report preview, when there are rows.
    void print();
    // The browse button of the file box: the open-file dialog.
    void browseFile();

    // --- the handlers of the window's controls, by their designer names ------
    virtual void BtnOkClick() { insertFileInBox(); } // "Inserir Dados"
    void btnanaliseClick() { analyse(); }            // "Analisar Dados"
    void RzBitBtn4Click() { save(); }                // "Salvar Dados"
    void RzBitBtn1Click() { clear(); }               // "Limpar Dados"
    void RzBitBtn3Click() { print(); }               // "Imprimir Dados"
    void EdtArq1ButtonClick() { browseFile(); }
    void CheckBox1Click() { showAnalyticOnly(CheckBox1); } // "Filtra apenas Contas Analiticas"

    // --- hooks for the view ---------------------------------------------------
    std::function<void()> onFocusFileBox; // a handler put the focus into the file box
    std::function<void()> runReport;      // "Imprimir Dados" with rows: show the report preview

    // --- the comparison's questions, asked of the user -------------------------
    bool startNewComparison() override;
    bool validateFile() override;
    std::optional<QString> locateSchema(const QString& missing) override;
    void collectionFailed(const QString& failure, bool componentMissing) override;
    bool mergeDespiteMismatch(const QString& question) override;
    bool clearForThirdFile() override;
    bool replaceSavedAnalysis(bool notRead) override;

protected:
    void focusFileBox()
    {
        if (onFocusFileBox)
            onFocusFileBox();
    }
    // "Inserir Dados" of the comparison windows on the file named in the box,
    // its outcome told (the check window has its own "Conferir").
    void insertFileInBox();
    // Told at once, where the reading is.
    void fileRefused(const ReadingRefusal& refusal) override;
    void thirdFileCleared() override;
    // One message box of the window, captioned "Atenção".
    static void tell(const ComparisonMessages::Message& m);

private:
    // The schema check's questions, asked of the user.
    SchemaCheckDialogs schemaQuestions_;
};

} // namespace vx
