#pragma once
// One comparison without a screen: its state, its tables and XML document,
// and its steps (reopening the saved analysis, inserting a file, analysing,
// saving, clearing). Each step returns what happened, with the values its
// message needs, and shows nothing: the windows (ComparisonWindow) and the
// command line tell the outcomes. What a step asks on its way it asks the
// ComparisonChoices it is given. The kinds of comparison (ContabilSession,
// CorrenteSession) fill in their tables, readings and merges.
//
// Long steps run on a worker through LongStep, with the wait dialog's
// captions and progress. Errors that a step does not catch leave it as
// exceptions (core/Errors.h), for the application exception handler.
#include "comparison/AnalysisOutcome.h"
#include "comparison/ComparisonFiles.h"
#include "comparison/ComparisonSources.h"
#include "comparison/FileRecords.h"
#include "comparison/GridColumn.h"
#include "comparison/InsertionOutcome.h"
#include "comparison/PerFileRecords.h"
#include "comparison/ReadingRefusal.h"
#include "comparison/ReloadOutcome.h"
#include "comparison/SaveOutcome.h"
#include "comparison/SavedFileStamp.h"
#include "dialogs/LongStep.h"
#include "memtable/MemTable.h"
#include "validation/SchemaCheckOutcome.h"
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
class ComparisonChoices;
class DataModuleSources;
class EntitySource;
class FileCheckAhead;
class ReadAlong;
class TDM;

// The suffix of the value columns of a slot: "0", "1" or "2".
QString slotText(FileSlot slot);
std::string slotSuffix(FileSlot slot);

// How far the reading of the file being inserted went: not started, the
// document element accepted, or the file rejected (nothing of it is merged).
enum class WalkStatus { NotStarted = 0, Reading = 1, Rejected = 99 };

class ComparisonSession {
public:
    virtual ~ComparisonSession();

    // --- what the window's controls hold ---------------------------------------
    QString EdtArq1;           // the file to insert (the file box)
    bool RadioButton1 = true;  // "Mostrar Todos"
    bool RadioButton2 = false; // "Mostrar apenas registros com Inconsistências"
    bool CheckBox1 = false;    // "Filtra apenas Contas Analiticas" (ledger only)

    // --- state ------------------------------------------------------------------
    // The rows of the file being inserted (the kind's CdsArq1).
    virtual FileRecords& fileRecords() = 0;
    MemTable CdsCompara;
    XmlDocument XMLDoc;
    FileSlot MES = FileSlot::None;
    WalkStatus SITUACAO = WalkStatus::NotStarted;
    int ERROR = 0;
    QString ARQUIVO;
    // The comparison changed since it was loaded or saved: a file was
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

    // --- the steps --------------------------------------------------------------
    // Opens the comparison: reloads the saved analysis, slot back to none.
    ReloadOutcome reopen();
    // Starts on an empty comparison table, the saved analysis neither read
    // nor changed (the command line).
    void startEmpty();
    // Inserts the file named in EdtArq1: checked, read into CdsArq1, merged
    // into the comparison and analysed; a file refused on the way leaves the
    // comparison as it was.
    InsertionOutcome insert(ComparisonChoices& choices);
    // Clears and recomputes the marks of the rows shown. A saved analysis
    // reopened (slot "0") is compared when it holds both files; an empty
    // table has nothing to analyse.
    AnalysisOutcome analyseRows();
    // Writes the whole comparison table to the saved analysis.
    SaveOutcome saveAnalysis(ComparisonChoices& choices);
    // Deletes the saved analysis and empties the table (the caller has asked).
    void clearAnalysis();
    // The display choice: only the marked rows (true) or all (false),
    // selected as a click selects it.
    void showOnlyInconsistencies(bool only);
    // "Filtra apenas Contas Analiticas" ticked (true) or unticked: the display
    // choice selected is applied again at once, with the box as it is now.
    void showAnalyticOnly(bool on);
    // The kind's filters of "Mostrar Todos" and "Mostrar apenas registros com
    // Inconsistências".
    virtual void RadioButton1Click() = 0;
    virtual void RadioButton2Click() = 0;

    // The command line's check: `skipSchemaCheck` leaves the schema check out
    // (a current-account file is then asked about, as always);
    // `onlyKnownSchemas` refuses, before its check, a file whose schema
    // cannot be found without asking.
    bool skipSchemaCheck = false;
    bool onlyKnownSchemas = false;

    // The kind's texts for the outcomes of an insertion and of clearing.
    virtual QString noFileMessage() const { return {}; }
    virtual QString fileGoneMessage(const QString&) const { return {}; }
    virtual QString clearQuestion() const = 0;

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

    // --- hooks --------------------------------------------------------------------
    std::function<void()> onControlsChanged; // EdtArq1 / radio buttons / check box changed by a step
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

    // What the comparison reads besides its files; a source is null when it
    // was built without a data module.
    const ComparisonSources& sources() const { return sources_; }
    // The entity and the chart; each raises AppError when the comparison was
    // built without it.
    EntitySource& entity() const;
    ChartSource& chart() const;
    // Raises the AppError of a comparison built without a data module.
    [[noreturn]] static void noDataModule();
    // Where the schema check finds the official schemas: the folder and
    // base names of the schemas' place (unknown without one).
    SchemaPlace schemaPlace() const;
    // The command line knows its next file before that file's turn: `path`
    // is checked and read from now on, on a background task (see
    // FileCheckAhead), and the check and reading of that file in its turn
    // take what it found. Nothing happens for a file whose schema cannot be
    // found without asking, or a comparison whose reading state is not the
    // one a new comparison starts with (readingStartsAfresh()).
    void checkAhead(const QString& path);

    // --- steps shared by the readings of both kinds ------------------------------
    // Empties the file's rows and hands `reader` what the file's reading
    // along its check (perFileRecords()) kept, with the wait dialog
    // "Carregando XML..." up until the walk ends, and takes its rows;
    // without a check before, the file is read the same way here, with no
    // schema.
    void readDocument(XmlWalkVisitor& reader);
    // Stops the reading of a file: wait dialog freed, SITUACAO 99, and the
    // refusal told (fileRefused).
    void refuseFile(const ReadingRefusal& refusal);
    // Compares the exercise year element's text with the entity's MEXER; on a
    // mismatch refuses the file (rolling the transaction back when asked) and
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
    // A virtual base of the kinds and the windows: whichever class is built
    // last, the constructors of the kind and of the window hand it its
    // sources in their bodies (useSources), so a class derived from them
    // needs to do nothing about it.
    ComparisonSession();
    // `dataModule` is the one the comparison reads the entity, the chart of
    // accounts and the schema settings from; whoever builds the comparison
    // owns it, and it outlives the comparison. Null: nothing that needs it
    // can run.
    void useSources(TDM* dataModule);
    // The entity, the chart and the schemas' place from `sources` (see
    // ComparisonSources).
    void useSources(const ComparisonSources& sources);

    // While it lives, `choices` answers what the session asks (a step's
    // questions and its files' schema checks); then the choices before it.
    class StepChoices {
    public:
        StepChoices(ComparisonSession& session, ComparisonChoices& choices)
            : inForce_(session.asking_)
            , before_(session.asking_)
        {
            inForce_ = &choices;
        }
        ~StepChoices() { inForce_ = before_; }
        StepChoices(const StepChoices&) = delete;
        StepChoices& operator=(const StepChoices&) = delete;

    private:
        ComparisonChoices*& inForce_;
        ComparisonChoices* before_;
    };

    void notifyControls()
    {
        if (onControlsChanged)
            onControlsChanged();
    }

    // What happens during a file's reading, kept for the insertion's
    // outcome; a window tells it at once besides. A file's reading refused it:
    virtual void fileRefused(const ReadingRefusal& refusal) { refusal_ = refusal; }
    // A third file cleared the comparison, as asked:
    virtual void thirdFileCleared() {}
    // Why the reading under way refused its file (refuseFile).
    const ReadingRefusal& refusal() const { return refusal_; }

    // What each kind defines.
    virtual std::vector<FieldDef> comparisonFields() const = 0;
    virtual std::string comparisonOrder() const = 0;     // "ENTIDADE;CONTACONTABIL", ...
    virtual bool asksValidationConfirmation() const = 0; // passed to the schema check
    // The reading's own test of whether an element is read whole as a record
    // (its parent is one of the kind's record parents). A plain function:
    // a background check's reading may still run it while the comparison is
    // being destroyed.
    using RecordTest = bool (*)(std::string_view parentName);
    virtual RecordTest recordTest() const = 0;
    // The kind's record reading for a file read along its check, with its
    // own copy of the reading state as it is now (it may run on another
    // thread, so it may not use the comparison).
    virtual MakePerFileRecords perFileRecords() const = 0;
    // Whether the reading state is the one a reading started in a new
    // comparison has (the one a check ahead's reading started from).
    virtual bool readingStartsAfresh() const { return false; }
    // Leaves the reading state as the reading of `along`'s records left it.
    virtual void takeReadingState(PerFileRecords& along) { (void)along; }
    // The files a save writes, in the order it writes them.
    virtual std::vector<QString> saveTargets() const { return {savedAnalysisPath()}; }

    // The schema check, asking the choices of the step under way; when it
    // answers true XMLDoc holds the file. What it found is kept
    // (schemaChecked).
    virtual bool Valida_xml(const QString& path);
    const SchemaCheckOutcome& schemaChecked() const { return schemaChecked_; }
    // Whether the file in XMLDoc was read along its check, for its reading
    // to take.
    bool readAlongCheck() const;
    // The check as the command line may limit it (skipSchemaCheck,
    // onlyKnownSchemas): true, with `outcome` a CheckFailed saying why, when
    // the file stops before its schema check.
    bool stoppedBeforeCheck(const QString& path, InsertionOutcome& outcome);
    // The schema check, or the plain load of a check left out.
    bool checkFile(const QString& path);

    // The kind's own steps of an insertion.
    // What is set back before the insertion, after the document, walk
    // status and error flag.
    virtual void prepareInsertion() {}
    // Whether pending screen events are handled once the box names a file,
    // before its check.
    virtual bool catchesUpBeforeCheck() const { return false; }
    // Reads the checked file (XMLDoc) into the file's rows.
    virtual void readInsertedFile() {}
    // Merges the file's rows into CdsCompara.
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
    // Fills repeatedKeys of the slot just read from the file's rows (put in
    // key order on the way).
    void noteRepeatedKeys();
    // Whether the file at `path` exists (the path as typed).
    static bool fileExists(const QString& path);

private:
    // The sources over the data module the comparison was built with, if any.
    std::unique_ptr<DataModuleSources> ownSources_;
    ComparisonSources sources_;
    // The choices of the step under way (none outside a step).
    ComparisonChoices* asking_ = nullptr;
    // What the last schema check found (a check left out passes).
    SchemaCheckOutcome schemaChecked_;
    // The table holds a saved analysis as it was reloaded; the next first
    // file asks whether a new comparison starts.
    bool reloaded_ = false;
    // Asked before a first file goes into a reloaded analysis: true when the
    // user wants a new comparison (the table starts empty).
    bool startsNewComparison();
    // The insertion's check, read and merge, once the box names a file.
    InsertionOutcome insertNamedFile();
    // A file whose reading met no month element has not said which file it
    // is: as the first one the slot stays "0", which names no columns, and as
    // the second its values would overwrite the first file's.
    bool slotIsKnown() const { return monthSeen_ && MES != FileSlot::None; }
    // Before the file just read is merged as file 2: a file of another
    // month or entity than file 1 is merged only if the choices say so.
    // False (slot back to 1, nothing merged) otherwise.
    bool pairAccepted();
    ReloadOutcome loadSavedAnalysis(const QString& path);
    // Loads the saved analysis into CdsCompara; on failure leaves it empty
    // and answers why ("" when it loaded).
    // `rowsRead` is told how far the reading got (it may raise to stop it).
    QString readSavedAnalysis(const QString& path, const std::function<void(long long rowsRead)>& rowsRead = {});
    bool offersCancel_ = false;
    // The user stopped the reading of the saved analysis: the comparison
    // started empty, and a save asks before it replaces the analysis on disk.
    bool reloadCancelled_ = false;
    bool monthSeen_ = false; // the reading under way met the month element
    QString monthWrittenAs_; // how a month element with another prefix was written
    ReadingRefusal refusal_; // why the reading under way refused its file
    bool clearedForThirdFile_ = false;
    // A file's reading done along its check, until its reading takes it.
    std::unique_ptr<ReadAlong> readAlong_;
    // The check and reading of the next file run ahead (command line).
    std::unique_ptr<FileCheckAhead> checkAhead_;
    // A file whose insertion stops before its reading lets its check ahead go.
    void letGoCheckAhead(const QString& path);
    // The saved analysis as this comparison last read or wrote it (nothing
    // before it is opened).
    std::optional<SavedFileStamp> savedStamp_;
    // Whether the save may write over the saved analysis: it is as this
    // comparison last read or wrote it, or the choices agree to replace it.
    bool mayReplaceSavedAnalysis(ComparisonChoices& choices);
};

} // namespace vx
