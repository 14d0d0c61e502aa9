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
#include "comparison/ComparisonFiles.h"
#include "comparison/ComparisonSources.h"
#include "comparison/GridColumn.h"
#include "comparison/PerFileRecords.h"
#include "comparison/SavedFileStamp.h"
#include "dialogs/LongStep.h"
#include "memtable/MemTable.h"
#include "validation/SchemaPlace.h"
#include "xml/XmlDocument.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class ChartSource;
class DataModuleSources;
class EntitySource;
class FileCheckAhead;
class ReadAlong;
class TDM;

// Which file of the comparison the columns being filled belong to: none yet
// (a window just opened, or cleared), the first file or the second. The value
// is also the suffix of the value columns ("1": SALDOINICIAL1, ...).
// The suffix of the value columns of a slot: "0", "1" or "2".
QString slotText(FileSlot slot);
std::string slotSuffix(FileSlot slot);

// How far the reading of the file being inserted went: not started, the
// document element accepted, or the file rejected (nothing of it is merged).
enum class WalkStatus { NotStarted = 0, Reading = 1, Rejected = 99 };

class ComparisonWindow {
public:
    // `dataModule` is the one the window reads the entity, the chart of
    // accounts and the schema settings from; whoever builds the window owns
    // it, and it outlives the window. Null: nothing that needs it can run.
    explicit ComparisonWindow(TDM* dataModule);
    // The window reads the entity, the chart and the schemas' place from
    // `sources` (see ComparisonSources).
    explicit ComparisonWindow(const ComparisonSources& sources);
    virtual ~ComparisonWindow();

    // --- controls the handlers read and write ---------------------------------
    QString EdtArq1;           // text of the file box
    bool RadioButton1 = true;  // "Mostrar Todos"
    bool RadioButton2 = false; // "Mostrar apenas registros com Inconsistências"
    bool CheckBox1 = false;    // "Filtra apenas Contas Analiticas" (ledger window only)
    QString OPFileFileName;    // file name the open-file dialog holds

    // --- window state -------------------------------------------------------
    MemTable CdsArq1;
    MemTable CdsCompara;
    XmlDocument XMLDoc;
    FileSlot MES = FileSlot::None;
    WalkStatus SITUACAO = WalkStatus::NotStarted;
    int ERROR = 0;
    QString ARQUIVO;
    // The comparison changed since the window loaded or saved it: a file was
    // merged, or an analysis changed some marks. Closing asks about saving.
    bool modified = false;
    // Keys that the file inserted into slot 1 / slot 2 holds more than once,
    // as "ENTIDADE / CONTA ..." texts. The merge keeps the values of the later
    // record, as always; these lists only let the user know (summary strip,
    // command line). Emptied with the comparison.
    QStringList repeatedKeys[2];
    // One line for the summary strip about the repeated keys ("" when none).
    QString repeatedKeysNote() const;
    // Which file each slot holds and when the analysis was saved: set as a
    // file is merged, kept with the saved analysis, emptied with the table.
    ComparisonFiles files;
    // What the header of the file being read says (month, year, entity),
    // filled by the reading as it meets those elements.
    SlotFile fileRead;
    // Puts `files`, saved at `savedAt`, into the comparison table's named
    // values, so that the next write of the table carries them.
    void storeFilesInTable(const QDateTime& savedAt);

    // --- what the window does, by intent ---------------------------------------
    virtual QString caption() const = 0;
    // Opens the window: reloads the saved analysis, slot back to none.
    virtual void FormShow();
    // "Inserir Dados" on `path`: the file box gets the path, then the window's
    // "Inserir Dados" runs (for the comparison windows, insertFileInBox).
    void insertFile(const QString& path);
    // "Analisar Dados": clears and recomputes the marks of the rows shown.
    // A saved analysis reopened (slot "0") is compared when it holds both
    // files; an empty table has nothing to analyse.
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
    // The display choice: "Mostrar apenas registros com Inconsistências"
    // (true) or "Mostrar Todos" (false), selected as a click selects it.
    void showOnlyInconsistencies(bool only);
    // "Filtra apenas Contas Analiticas" ticked (true) or unticked: the display
    // choice selected is applied again at once, with the box as it is now.
    void showAnalyticOnly(bool on);
    // The browse button of the file box: the open-file dialog.
    void browseFile();

    // --- the handlers of the window's controls, by their designer names ------
    virtual void BtnOkClick() { insertFileInBox(); } // "Inserir Dados"
    void btnanaliseClick() { analyse(); }            // "Analisar Dados"
    void RzBitBtn4Click() { save(); }                // "Salvar Dados"
    void RzBitBtn1Click() { clear(); }               // "Limpar Dados"
    void RzBitBtn3Click() { print(); }               // "Imprimir Dados"
    virtual void RadioButton1Click() = 0;            // "Mostrar Todos"
    virtual void RadioButton2Click() = 0;            // "Mostrar apenas registros com Inconsistências"
    void EdtArq1ButtonClick() { browseFile(); }
    void CheckBox1Click() { showAnalyticOnly(CheckBox1); } // "Filtra apenas Contas Analiticas"

    // The grid's columns, in order (also the columns of an exported spreadsheet).
    virtual std::vector<GridColumn> gridColumns() const = 0;

    // The saved analysis in the data folder (code "D").
    virtual QString savedAnalysisPath() const = 0;
    // Text of the report's status label for the current row of CdsCompara,
    // or for the row shown at `viewIndex`.
    QString StatusPrint() const;
    QString StatusPrint(int viewIndex) const;

    // Compares the current row of CdsCompara, columns with suffix MES1 against
    // those with suffix MES2; marks the row at the first differing pair and
    // then sets ERROR to 1.
    void COMPARA_SALDO(const QString& MES1, const QString& MES2);

    // --- hooks for the view ---------------------------------------------------
    std::function<void()> onControlsChanged; // EdtArq1 / radio buttons / check box changed by a handler
    std::function<void()> onFocusFileBox;    // a handler put the focus into the file box
    std::function<void()> runReport;         // "Imprimir Dados" with rows: show the report preview
    // The schema the file being inserted is validated against (empty: none,
    // only being well-formed is checked).
    std::function<void(const QString& file, const QString& schema)> onSchemaChosen;
    // A long step is about to change the comparison table on a worker (true),
    // or has ended (false): meanwhile nothing may read the table, so the grid
    // keeps the picture it had.
    std::function<void(bool busy)> onComparisonBusy;

    // Runs `body` as a long step on a worker (LongStep) while this thread
    // waits; `changesComparison`: the body changes the comparison table,
    // whose controls the caller has detached (TableControlsGuard).
    void runStep(const LongStep::Options& options, const LongStep::Body& body, bool changesComparison) const;

    // What the window reads besides its files; a source is null when the
    // window was built without a data module.
    const ComparisonSources& sources() const { return sources_; }
    // The entity and the chart; each raises AppError when the window was
    // built without it.
    EntitySource& entity() const;
    ChartSource& chart() const;
    // Raises the AppError of a window built without a data module.
    [[noreturn]] static void noDataModule();
    // Where the schema check finds the official schemas: the folder and
    // base names of the window's schemas' place (unknown without one).
    SchemaPlace schemaPlace() const;
    // The command line knows its next file before that file's turn: `path`
    // is checked and read from now on, on a background task (see
    // FileCheckAhead), and the check and reading of that file in its turn
    // take what it found. Nothing happens for a file whose schema cannot be
    // found without asking, or a window whose reading state is not the one
    // a new comparison starts with (readingStartsAfresh()).
    void checkAhead(const QString& path);

    // --- steps shared by the readings of both windows -------------------------
    // Rebuilds CdsArq1 with `perFileFields` and hands `reader` what the
    // file's reading along its check (perFileRecords()) kept, with the wait
    // dialog "Carregando XML..." up until the walk ends, and takes its rows;
    // without a check before, the file is read the same way here, with no
    // schema.
    void readDocument(XmlWalkVisitor& reader, const std::vector<FieldDef>& perFileFields);
    // Stops the reading of a file: wait dialog freed, warning shown, SITUACAO 99.
    void rejectFile(const QString& message);
    // Compares the exercise year element's text with the entity's MEXER; on a
    // mismatch rejects the file (rolling the transaction back when asked) and
    // answers false.
    bool checkExerciseYear(std::string_view text, bool rollBackOnMismatch);
    // The month element: "0" -> "1" -> "2"; a third file offers to clear the
    // analysis and becomes file 1 whatever the answer.
    void advanceSlot();
    // An element that would be the month element but for its prefix
    // ("g:MesExercicio" with g bound to the same namespace): kept to explain
    // why the file names no month.
    void noteMonthElementWrittenAs(std::string_view name);

protected:
    void notifyControls()
    {
        if (onControlsChanged)
            onControlsChanged();
    }
    void focusFileBox()
    {
        if (onFocusFileBox)
            onFocusFileBox();
    }

    // What each window defines for the shared commands.
    virtual std::vector<FieldDef> comparisonFields() const = 0;
    virtual std::string comparisonOrder() const = 0;     // "ENTIDADE;CONTACONTABIL", ...
    virtual QString clearQuestion() const = 0;           // asked by "Limpar Dados"
    virtual bool asksValidationConfirmation() const = 0; // passed to the schema check
    // The reading's own test of whether an element is read whole as a record
    // (its parent is one of the window's record parents). A plain function:
    // a background check's reading may still run it while the window is
    // being destroyed.
    using RecordTest = bool (*)(std::string_view parentName);
    virtual RecordTest recordTest() const = 0;
    // The window's record reading for a file read along its check, with its
    // own copy of the window's reading state as it is now (it may run on
    // another thread, so it may not use the window).
    virtual MakePerFileRecords perFileRecords() const = 0;
    // Whether the window's reading state is the one a reading started in a
    // new comparison has (the one a check ahead's reading started from).
    virtual bool readingStartsAfresh() const { return false; }
    // Leaves the window's reading state as the reading of `along`'s records
    // left it.
    virtual void takeReadingState(PerFileRecords& along) { (void)along; }
    // The files "Salvar Dados" writes, in the order it writes them.
    virtual std::vector<QString> saveTargets() const { return {savedAnalysisPath()}; }

    // The schema check; when it answers true XMLDoc holds the file.
    virtual bool Valida_xml(const QString& path);
    // Whether the file in XMLDoc was read along its check, for its reading
    // to take.
    bool readAlongCheck() const;

    // "Inserir Dados" of the comparison windows on the file named in the box:
    // the box must name a file, which is checked, read into CdsArq1, merged
    // into the comparison and analysed; a file rejected by its check or its
    // reading leaves the comparison as it was. The hooks below are the
    // windows' own steps and texts (the check window has its own "Conferir"
    // and uses none of them).
    void insertFileInBox();
    // What the window sets back before the insertion, after the document,
    // walk status and error flag.
    virtual void prepareInsertion() {}
    // The warning when the box is empty.
    virtual QString noFileMessage() const { return {}; }
    // Whether pending screen events are handled once the box names a file,
    // before its check.
    virtual bool catchesUpBeforeCheck() const { return false; }
    // The warning when the file went away after its check.
    virtual QString fileGoneMessage(const QString&) const { return {}; }
    // Reads the checked file (XMLDoc) into CdsArq1.
    virtual void readInsertedFile() {}
    // Merges CdsArq1 into CdsCompara.
    virtual void mergeInsertedFile() {}
    // Runs once a checked file was taken up, read or found gone.
    virtual void endInsertion() {}

    // The check and reading of the file being inserted offer "Cancelar":
    // stopping them leaves the comparison as it was.
    bool offersCancel() const { return offersCancel_; }

    // Closes the comparison table and re-creates it empty with its own fields.
    void rebuildComparison();
    // Selects "Mostrar Todos" as a click does: its handler runs only when the
    // choice was not selected before.
    void selectShowAll();
    // A file whose reading met no month element has not said which file it
    // is: as the first one the slot stays "0", which names no columns, and as
    // the second its values would overwrite the first file's. It is rejected
    // with a message (saying how the element was written when it carries
    // another prefix) and false is returned.
    bool slotIsKnown();
    // Before the file just read is merged as file 2: a file of another
    // month or entity than file 1 is merged only if the user says so. False
    // (slot back to 1, nothing merged) when the user says no.
    bool pairAccepted();
    // Fills repeatedKeys of the slot just read from CdsArq1 (ordered by the
    // window's key on the way).
    void noteRepeatedKeys();
    // Whether the file at `path` exists (the path as typed).
    static bool fileExists(const QString& path);

private:
    // The sources over the data module the window was built with, if any.
    std::unique_ptr<DataModuleSources> ownSources_;
    ComparisonSources sources_;
    void loadSavedAnalysis(const QString& path);
    // The table holds a saved analysis as the window reloaded it; the next
    // first file asks whether a new comparison starts.
    bool reloaded_ = false;
    // Asked before a first file goes into a reloaded analysis: true when the
    // user wants a new comparison (the table starts empty).
    bool startsNewComparison();
    // Loads the saved analysis into CdsCompara; on failure leaves it empty
    // and answers why ("" when it loaded).
    // `rowsRead` is told how far the reading got (it may raise to stop it).
    QString readSavedAnalysis(const QString& path, const std::function<void(long long rowsRead)>& rowsRead = {});
    bool offersCancel_ = false;
    // The user stopped the reading of the saved analysis: the window started
    // empty, and a save asks before it replaces the analysis on disk.
    bool reloadCancelled_ = false;
    bool monthSeen_ = false; // the reading under way met the month element
    QString monthWrittenAs_; // how a month element with another prefix was written
    // A file's reading done along its check, until its reading takes it.
    std::unique_ptr<ReadAlong> readAlong_;
    // The check and reading of the next file run ahead (command line).
    std::unique_ptr<FileCheckAhead> checkAhead_;
    // A file whose insertion stops before its reading lets its check ahead go.
    void letGoCheckAhead(const QString& path);
    // The saved analysis as this window last read or wrote it (nothing before
    // the window is shown).
    std::optional<SavedFileStamp> savedStamp_;
    // Whether the save may write over the saved analysis: it is as this window
    // last read or wrote it, or the user agrees to replace what another user saved.
    bool mayReplaceSavedAnalysis();
};

} // namespace vx
