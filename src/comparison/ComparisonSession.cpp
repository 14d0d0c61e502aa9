#include "comparison/ComparisonSession.h"
#include "comparison/ComparisonChoices.h"
#include "core/Errors.h"
#include "comparison/ChartSource.h"
#include "comparison/DataModuleSources.h"
#include "comparison/EntitySource.h"
#include "comparison/SchemaSource.h"
#include "dialogs/DialogService.h"
#include "comparison/ComparisonAnalysis.h"
#include "comparison/FilePairCheck.h"
#include "comparison/FileCheckAhead.h"
#include "comparison/ReadAlong.h"
#include "comparison/ValueColumns.h"
#include "core/SplitWork.h"
#include "memtable/TableControlsGuard.h"
#include "dialogs/WaitProgress.h"
#include "memtable/PacketFile.h"
#include <QStringList>
#include <vector>
#include "validation/SchemaCheck.h"
#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace vx {

namespace {
// Puts the display filter back as the save found it, also when writing failed.
class FilterRestore {
public:
    FilterRestore(MemTable& table, bool onlyMarked)
        : table_(table)
        , onlyMarked_(onlyMarked)
    {}
    ~FilterRestore()
    {
        try {
            table_.setFiltered(onlyMarked_);
        } catch (...) {
            // the error that ended the save is the one to report
        }
    }

private:
    MemTable& table_;
    bool onlyMarked_;
};

// Outside a step nobody answers the schema check: every question is no.
class NobodyToAsk : public SchemaCheckChoices {
public:
    bool validateFile() override { return false; }
    std::optional<QString> locateSchema(const QString&) override { return std::nullopt; }
    void collectionFailed(const QString&, bool) override {}
};
} // namespace

QString slotText(FileSlot slot)
{
    return QString::number(int(slot));
}

std::string slotSuffix(FileSlot slot)
{
    return std::to_string(int(slot));
}

ComparisonSession::ComparisonSession()
    : CdsCompara("CdsCompara")
{}

void ComparisonSession::useSources(TDM* dataModule)
{
    ownSources_.reset();
    sources_ = ComparisonSources{};
    if (dataModule) {
        ownSources_ = std::make_unique<DataModuleSources>(*dataModule);
        sources_ = ownSources_->sources();
    }
}

void ComparisonSession::useSources(const ComparisonSources& sources)
{
    ownSources_.reset();
    sources_ = sources;
}

namespace {
// The report's status label: the description of a marked row, "" for a row
// without a mark.
QString statusText(std::string_view situation, std::string_view description)
{
    if (QString::fromUtf8(situation.data(), qsizetype(situation.size())).trimmed().isEmpty())
        return {};
    return QString::fromUtf8(description.data(), qsizetype(description.size()));
}
} // namespace

QString ComparisonSession::StatusPrint() const
{
    const int sit = CdsCompara.fieldIndex("SITUACAO");
    const int desc = CdsCompara.fieldIndex("DESCSITUACAO");
    if (sit < 0 || desc < 0)
        return {};
    return statusText(CdsCompara.value(sit), CdsCompara.value(desc));
}

QString ComparisonSession::StatusPrint(int viewIndex) const
{
    const int sit = CdsCompara.fieldIndex("SITUACAO");
    const int desc = CdsCompara.fieldIndex("DESCSITUACAO");
    if (sit < 0 || desc < 0)
        return {};
    return statusText(CdsCompara.valueAt(viewIndex, sit), CdsCompara.valueAt(viewIndex, desc));
}

EntitySource& ComparisonSession::entity() const
{
    if (!sources_.entity)
        noDataModule();
    return *sources_.entity;
}

ChartSource& ComparisonSession::chart() const
{
    if (!sources_.chart)
        noDataModule();
    return *sources_.chart;
}

void ComparisonSession::noDataModule()
{
    throw AppError("O módulo de dados não foi criado; não é possível consultar o banco de dados.");
}

SchemaPlace ComparisonSession::schemaPlace() const
{
    if (!sources_.schemas)
        return {};
    return sources_.schemas->place();
}

bool ComparisonSession::fileExists(const QString& path)
{
    QFileInfo info(path);
    return info.exists() && info.isFile();
}

ComparisonSession::~ComparisonSession() = default;

bool ComparisonSession::Valida_xml(const QString& path)
{
    SchemaCheck check(XMLDoc, asksValidationConfirmation(), schemaPlace());
    check.cancellable = offersCancel_;
    // The schema check's parse also reads the file's rows, so that a valid
    // file is not parsed again. The rows of the file read before are let go
    // first: the next reading replaces them anyway, and large files would
    // otherwise hold both in memory.
    readAlong_.reset();
    std::unique_ptr<ReadAlong> along;
    if (MakePerFileRecords makeRecords = perFileRecords()) {
        along = std::make_unique<ReadAlong>(path.toStdString(), MES, recordTest(), makeRecords);
        check.readWith = along.get();
        check.readingFailed = [&along](std::exception_ptr failure) { along->finish(std::move(failure)); };
    }
    // A check run ahead for this file and schema is taken as it is, with
    // the reading done along it when that started from where this one would.
    check.checkedBefore = [this, &along](const std::string& file,
                                         const std::string& schema) -> std::optional<XmlValidationResult> {
        if (!checkAhead_ || checkAhead_->path() != file)
            return std::nullopt;
        const std::unique_ptr<FileCheckAhead> ahead = std::move(checkAhead_);
        if (ahead->schemaFile() != schema)
            return std::nullopt;
        std::optional<XmlValidationResult> result = ahead->take();
        if (!result)
            return std::nullopt;
        std::unique_ptr<ReadAlong> reading = ahead->takeReading();
        if (reading && reading->startSlot() == MES && readingStartsAfresh())
            along = std::move(reading);
        else
            along.reset(); // read in its turn, from where the window's reading is
        return result;
    };
    check.beforeValidation = [this] { fileRecords().clear(); };
    // The wait dialog names the schema that validates the file.
    check.schemaChosen = [this, &check, &path](const QString& schema) {
        if (!schema.isEmpty())
            check.progressAction = QStringLiteral("Validando com ") + QFileInfo(schema).fileName();
        if (onSchemaChosen)
            onSchemaChosen(path, schema);
    };
    NobodyToAsk nobody;
    schemaChecked_ = check.Valida_xml(path, asking_ ? static_cast<SchemaCheckChoices&>(*asking_) : nobody);
    if (schemaChecked_.passed()) {
        readAlong_ = std::move(along);
        return true;
    }
    return false;
}

bool ComparisonSession::readAlongCheck() const
{
    return readAlong_ && readAlong_->path() == XMLDoc.fileName();
}

void ComparisonSession::checkAhead(const QString& path)
{
    checkAhead_.reset();
    MakePerFileRecords makeRecords = perFileRecords();
    if (!makeRecords || !readingStartsAfresh())
        return;
    const std::optional<QString> schema = SchemaCheck::schemaWithoutAsking(path, schemaPlace());
    if (!schema)
        return;
    try {
        // The slot its reading starts from: the one the file before it fills.
        const FileSlot atItsTurn = MES == FileSlot::None ? FileSlot::First : FileSlot::None;
        auto reading = std::make_unique<ReadAlong>(path.toStdString(), atItsTurn, recordTest(), makeRecords);
        reading->sortRowsBy(comparisonOrder());
        checkAhead_ = std::make_unique<FileCheckAhead>(path.toStdString(), SchemaCheck::NAME(path).toStdString(),
                                                      schema->toStdString(), std::move(reading));
    } catch (const std::exception&) {
        checkAhead_.reset(); // the check in its turn meets the same problem and says so
    }
}

void ComparisonSession::letGoCheckAhead(const QString& path)
{
    if (checkAhead_ && checkAhead_->path() == path.toStdString())
        checkAhead_.reset();
}

void ComparisonSession::rebuildComparison()
{
    CdsCompara.close();
    CdsCompara.setFieldDefs(comparisonFields());
    CdsCompara.createDataSet();
    CdsCompara.emptyDataSet();
    CdsCompara.setIndexFieldNames(comparisonOrder());
}

void ComparisonSession::selectShowAll()
{
    // With the analytic box ticked the choice is applied again even when it
    // is selected already: the rows shown are the ones the box says.
    if (RadioButton1 && !CheckBox1)
        return;
    RadioButton1 = true;
    RadioButton2 = false;
    notifyControls();
    RadioButton1Click();
}

void ComparisonSession::noteMonthElementWrittenAs(std::string_view name)
{
    if (monthWrittenAs_.isEmpty())
        monthWrittenAs_ = QString::fromUtf8(name.data(), qsizetype(name.size()));
}

bool ComparisonSession::pairAccepted()
{
    if (MES != FileSlot::Second)
        return true;
    for (const QString& question : FilePairCheck::mismatchQuestions(files.of(1), fileRead)) {
        if (!asking_ || !asking_->mergeDespiteMismatch(question)) {
            // Nothing of this file is merged; the next file is file 2 again.
            MES = FileSlot::First;
            return false;
        }
    }
    return true;
}

void ComparisonSession::storeFilesInTable(const QDateTime& savedAt)
{
    ComparisonFiles stored = files;
    stored.savedAt = savedAt;
    CdsCompara.clearParams();
    stored.store(CdsCompara);
}

void ComparisonSession::noteRepeatedKeys()
{
    if (MES == FileSlot::None)
        return;
    const int slot = int(MES);
    QStringList& keys = repeatedKeys[slot - 1];
    keys.clear();
    FileRecords& rows = fileRecords();
    rows.sortByKey();
    const std::size_t fields = rows.keyCount();
    const auto sameKey = [&](std::size_t a, std::size_t b) {
        for (std::size_t f = 0; f < fields; ++f)
            if (rows.key(a, f) != rows.key(b, f))
                return false;
        return true;
    };
    const std::size_t count = rows.size();
    // The rows that repeat the key of the row before (once per key) are found
    // in two halves at once on a large file: nothing changes the rows meanwhile.
    std::vector<char> repeats(count, 0);
    SplitWork::inTwo(1, count, "procurar chaves repetidas", [&](std::size_t from, std::size_t to) {
        for (std::size_t r = from; r < to; ++r)
            repeats[r] = sameKey(r - 1, r) && !(r >= 2 && sameKey(r - 2, r));
    });
    for (std::size_t r = 1; r < count; ++r) {
        if (!repeats[r])
            continue; // not repeated, or already listed
        QStringList parts;
        for (std::size_t f = 0; f < fields; ++f) {
            const std::string_view key = rows.key(r, f);
            parts << QString::fromUtf8(key.data(), qsizetype(key.size())).simplified();
        }
        keys << parts.join(QStringLiteral(" / "));
    }
}

QString ComparisonSession::repeatedKeysNote() const
{
    QStringList files;
    for (int slot = 0; slot < 2; ++slot) {
        const QStringList& keys = repeatedKeys[slot];
        if (keys.isEmpty())
            continue;
        constexpr int shown = 5;
        QString list = keys.mid(0, shown).join(QStringLiteral("; "));
        if (keys.size() > shown)
            list += QStringLiteral("; e mais %1").arg(keys.size() - shown);
        files << QStringLiteral("XML %1: %2").arg(slot + 1).arg(list);
    }
    if (files.isEmpty())
        return {};
    return QStringLiteral("Chaves repetidas no arquivo (vale o último registro) | ")
        + files.join(QStringLiteral(" | "));
}

void ComparisonSession::readDocument(XmlWalkVisitor& reader)
{
    WaitGuard wait(QStringLiteral("Carregando XML..."));
    fileRecords().clear();
    WaitProgress progress(QStringLiteral("Lendo o arquivo"));
    // A walk that fails part way (a file changed or cut after its check) may
    // already have passed the month element: the slot goes back, so that the
    // next file takes the place this one could not fill.
    const FileSlot slotBefore = MES;
    fileRead = SlotFile{};
    monthSeen_ = false;
    monthWrittenAs_.clear();
    try {
        std::unique_ptr<ReadAlong> along = std::move(readAlong_);
        if (along && (along->path() != XMLDoc.fileName() || along->startSlot() != MES))
            along.reset();
        if (!along) {
            // No check came before (or it read nothing along): the file is
            // read here the same way, with no schema, on a worker.
            along = std::make_unique<ReadAlong>(XMLDoc.fileName(), MES, recordTest(), perFileRecords());
            ReadAlong& reading = *along;
            XmlDocument& doc = XMLDoc;
            runStep(
                {"ler o arquivo XML", offersCancel_},
                [&reading, &doc](LongStep& step) {
                    try {
                        doc.walk(reading, step.progressOf(QStringLiteral("Lendo o arquivo")));
                    } catch (const OperationCancelled&) {
                        throw;
                    } catch (...) {
                        reading.finish(std::current_exception());
                    }
                    step.stopIfCancelled();
                },
                false);
        }
        // The elements kept go through the window's walk, with every message
        // and question in the order the file gives them.
        // A record that raised ends the reading there, the rows read before
        // it kept, as the walk would have left them.
        std::exception_ptr raised;
        try {
            along->apply(reader);
        } catch (...) {
            raised = std::current_exception();
        }
        if (raised || SITUACAO != WalkStatus::Rejected) {
            fileRecords().exchange(along->records().rows());
            takeReadingState(along->records());
        }
        // What the rows held before go now, as a reading lets them go.
        along->records().rows().clear();
        if (raised)
            std::rethrow_exception(raised);
        const long long size = QFileInfo(QString::fromStdString(along->path())).size();
        progress.callback()(size, size);
    } catch (const RecordRefused& e) {
        // A record the table cannot keep whole: the file is refused as a whole,
        // nothing of it merged, and its slot stays free.
        MES = slotBefore;
        refuseFile({ReadingRefusal::Reason::RecordRefused, QString::fromUtf8(e.what())});
    } catch (...) {
        MES = slotBefore;
        throw;
    }
}

void ComparisonSession::refuseFile(const ReadingRefusal& refusal)
{
    dialogs().waitClose();
    SITUACAO = WalkStatus::Rejected;
    fileRefused(refusal);
}

bool ComparisonSession::checkExerciseYear(std::string_view text, bool rollBackOnMismatch)
{
    dialogs().waitCaption(QStringLiteral("Verificando Ano Exercício..."));
    EntitySource& source = entity();
    const QString mexer = source.exerciseYear();
    if (mexer != QString::fromUtf8(text.data(), qsizetype(text.size()))) {
        refuseFile({ReadingRefusal::Reason::WrongYear, mexer});
        if (rollBackOnMismatch)
            source.rollBack();
        return false;
    }
    return true;
}

void ComparisonSession::advanceSlot()
{
    dialogs().waitCaption(QStringLiteral("Verificando Mês..."));
    monthSeen_ = true;
    if (MES != FileSlot::Second) {
        MES = MES == FileSlot::None ? FileSlot::First : FileSlot::Second;
    } else {
        if (asking_ && asking_->clearForThirdFile()) {
            clearAnalysis();
            clearedForThirdFile_ = true;
            thirdFileCleared();
        }
        MES = FileSlot::First;
        // A new comparison starts: what was said of the earlier files' keys no longer applies.
        repeatedKeys[0].clear();
        repeatedKeys[1].clear();
    }
}

void ComparisonSession::COMPARA_SALDO(const QString& MES1, const QString& MES2)
{
    ComparisonAnalysis analysis(CdsCompara, MES1.toStdString(), MES2.toStdString());
    if (analysis.compareCurrentRow())
        ERROR = 1;
}

ReloadOutcome ComparisonSession::reopen()
{
    const QString path = savedAnalysisPath();
    CdsCompara.setIndexFieldNames(comparisonOrder());
    // Taken before the reading: a save by another user while it reads is then
    // seen at the next save.
    savedStamp_ = SavedFileStamp::of(path);
    ReloadOutcome outcome;
    if (fileExists(path))
        outcome = loadSavedAnalysis(path);
    else
        rebuildComparison();
    CdsCompara.setIndexFieldNames(comparisonOrder());
    files = ComparisonFiles::from(CdsCompara);
    MES = FileSlot::None;
    modified = false;
    reloaded_ = CdsCompara.totalCount() > 0;
    return outcome;
}

void ComparisonSession::startEmpty()
{
    rebuildComparison();
    MES = FileSlot::None;
}

ReloadOutcome ComparisonSession::loadSavedAnalysis(const QString& path)
{
    QString failure;
    bool cancelled = false;
    {
        // A large analysis takes a while to read back: on a worker, which the
        // user may stop.
        WaitGuard wait(QStringLiteral("Carregando Análise Salva..."));
        TableControlsGuard controls({&CdsCompara});
        try {
            runStep(
                {"ler a análise salva", true},
                [this, &path, &failure](LongStep& step) {
                    const auto progress =
                        step.progressOf(QStringLiteral("Lendo a análise salva"), WaitProgress::Unit::Rows);
                    failure = readSavedAnalysis(path, [&progress](long long rows) { progress(rows, 0); });
                    step.stopIfCancelled();
                },
                true);
        } catch (const OperationCancelled&) {
            rebuildComparison();
            cancelled = true;
        }
    }
    reloadCancelled_ = cancelled;
    ReloadOutcome outcome;
    outcome.path = path;
    if (cancelled) {
        outcome.kind = ReloadOutcome::Kind::Cancelled;
    } else if (!failure.isEmpty()) {
        outcome.kind = ReloadOutcome::Kind::Unreadable;
        outcome.failure = failure;
    }
    return outcome;
}

QString ComparisonSession::readSavedAnalysis(const QString& path, const std::function<void(long long)>& rowsRead)
{
    try {
        CdsCompara.close();
        // The columns this window knows are read with its own types and
        // widths: a width altered in the file cannot cut the saved values, and a
        // value longer than its column makes the file damaged. An analysis
        // saved before a value column existed reads with that column empty.
        PacketLayout layout(comparisonFields());
        for (const FieldDef& def : layout.fields)
            if (ValueColumns::ofField(def.name))
                layout.addedLater.push_back(def.name);
        CdsCompara.loadFromFile(path.toStdString(), layout, PacketRows::PlainWhenPossible, rowsRead);
        // A packet of another table (or one lacking a column it cannot do
        // without) would break every later command; it counts as unreadable.
        for (const FieldDef& def : layout.fields) {
            if (CdsCompara.fieldIndex(def.name) < 0)
                throw AppError("o arquivo não tem a coluna " + def.name + " desta análise.");
        }
    } catch (const OperationCancelled&) {
        throw; // stopped by the user: the caller starts empty
    } catch (const AppError& e) {
        // Start empty and leave the damaged file as it is, so nothing is lost.
        rebuildComparison();
        return QString::fromUtf8(e.what());
    }
    return {};
}

AnalysisOutcome ComparisonSession::analyseRows()
{
    // With no file inserted since the window opened, the table is a saved
    // analysis (or empty): it is compared when it holds both files.
    if (MES == FileSlot::None && CdsCompara.totalCount() == 0)
        return AnalysisOutcome::NoData;
    bool bothFiles = MES == FileSlot::Second;
    {
        WaitGuard wait(QStringLiteral("Efetuando Análise"));
        CdsCompara.setIndexFieldNames(comparisonOrder());
        TableControlsGuard controls({&CdsCompara});
        CdsCompara.first();
        CdsCompara.setFiltered(false);
        if (MES == FileSlot::None)
            bothFiles = ComparisonAnalysis::someRowListsFile(CdsCompara, "2");
        selectShowAll();

        // Every row's marks are cleared, and with both files in, set again
        // where the files differ.
        ComparisonAnalysis analysis(CdsCompara, "1", "2");
        bool marked = false;
        // On a worker, without "Cancelar": the marks of the rows done so far
        // could not be put back cheaply.
        runStep({"analisar os dados", false}, [&](LongStep&) { marked = analysis.markAllRows(bothFiles); }, true);
        if (marked)
            ERROR = 1;
        if (analysis.rowsWritten() > 0)
            modified = true;
        controls.release();
        CdsCompara.first();
    }

    if (!bothFiles)
        return AnalysisOutcome::NextFile;
    return ERROR != 0 ? AnalysisOutcome::Inconsistent : AnalysisOutcome::Consistent;
}

SaveOutcome ComparisonSession::saveAnalysis(ComparisonChoices& choices)
{
    SaveOutcome outcome;
    if (CdsCompara.recordCount() == 0)
        return outcome;
    // A link in place of a copy would send the writing elsewhere: nothing
    // is written, so no copy is left older than the others.
    const std::vector<QString> targets = saveTargets();
    for (const QString& target : targets) {
        if (QFileInfo(target).isSymLink()) {
            outcome.kind = SaveOutcome::Kind::SymbolicLink;
            outcome.link = QDir::toNativeSeparators(target);
            outcome.linkTarget = QFileInfo(target).symLinkTarget();
            return outcome;
        }
    }
    if (!mayReplaceSavedAnalysis(choices)) {
        outcome.kind = SaveOutcome::Kind::NotReplaced;
        return outcome;
    }
    const bool onlyMarked = RadioButton2;
    {
        WaitGuard wait(QStringLiteral("Salvando Arquivo"));
        dialogs().processMessages();
        TableControlsGuard controls({&CdsCompara});
        // The filter comes back as the display choice and the analytic box say.
        FilterRestore restore(CdsCompara, onlyMarked || CheckBox1);
        CdsCompara.setFiltered(false);
        CdsCompara.first();
        // Each copy is written beside its target and replaces it only when
        // complete, so a failed write keeps the analysis saved before. The
        // table is written out once; further copies are copies of that file.
        const QDateTime now = QDateTime::currentDateTime();
        storeFilesInTable(now);
        // On a worker, without "Cancelar": a copy written and the next one
        // not would leave the two copies of the analysis unlike.
        if (!targets.empty()) {
            MemTable& table = CdsCompara;
            runStep(
                {"salvar a análise", false},
                [&table, &targets](LongStep&) {
                    const std::string first = targets.front().toStdString();
                    table.saveToFile(first);
                    for (auto it = targets.begin() + 1; it != targets.end(); ++it)
                        PacketFile::copy(first, it->toStdString());
                },
                true);
        }
        files.savedAt = now;
        savedStamp_ = SavedFileStamp::of(savedAnalysisPath());
        reloadCancelled_ = false;
    }
    modified = false;
    outcome.kind = SaveOutcome::Kind::Saved;
    return outcome;
}

bool ComparisonSession::mayReplaceSavedAnalysis(ComparisonChoices& choices)
{
    // A saved analysis whose reading the user stopped is not in this comparison.
    const bool notRead = reloadCancelled_ && fileExists(savedAnalysisPath());
    if (!notRead && (!savedStamp_ || *savedStamp_ == SavedFileStamp::of(savedAnalysisPath())))
        return true;
    return choices.replaceSavedAnalysis(notRead);
}

bool ComparisonSession::startsNewComparison()
{
    if (!reloaded_ || MES != FileSlot::None || CdsCompara.totalCount() == 0)
        return false;
    return asking_->startNewComparison();
}

void ComparisonSession::clearAnalysis()
{
    const QString path = savedAnalysisPath();
    if (fileExists(path) && !QFile::remove(path))
        throw AppError("Não foi possível excluir a análise salva \"" + path.toStdString()
                       + "\"; os dados não foram limpos.");
    savedStamp_ = SavedFileStamp::of(path);
    MES = FileSlot::None;
    repeatedKeys[0].clear();
    repeatedKeys[1].clear();
    files.clear();
    rebuildComparison();
    // Nothing is shown and nothing is saved: there is nothing left to lose.
    modified = false;
    reloaded_ = false;
    reloadCancelled_ = false;
}

InsertionOutcome ComparisonSession::insert(ComparisonChoices& choices)
{
    const StepChoices asking(*this, choices);
    clearedForThirdFile_ = false;
    XMLDoc.setActive(false);
    SITUACAO = WalkStatus::NotStarted;
    ERROR = 0;
    prepareInsertion();

    InsertionOutcome outcome;
    if (EdtArq1.trimmed().isEmpty())
        return outcome;
    if (catchesUpBeforeCheck())
        dialogs().processMessages();
    ARQUIVO = EdtArq1;
    outcome = insertNamedFile();
    outcome.file = ARQUIVO;
    outcome.clearedForThirdFile = clearedForThirdFile_;
    return outcome;
}

InsertionOutcome ComparisonSession::insertNamedFile()
{
    using Kind = InsertionOutcome::Kind;
    InsertionOutcome outcome;
    const bool newComparison = startsNewComparison();

    // File 1 again as file 2 would compare a file with itself.
    if (MES == FileSlot::First && FilePairCheck::sameFile(files.of(1), ARQUIVO)) {
        letGoCheckAhead(ARQUIVO);
        outcome.kind = Kind::SameFile;
        outcome.first = files.of(1);
        return outcome;
    }

    // The check and the reading offer "Cancelar": until the reading is
    // taken up nothing of the comparison has changed, so stopping leaves it
    // as it was. The merge and the analysis that follow do not offer it.
    refusal_ = ReadingRefusal{};
    try {
        struct CancelOffered {
            bool& offered;
            ~CancelOffered() { offered = false; }
        } offer{offersCancel_};
        offersCancel_ = true;
        if (stoppedBeforeCheck(ARQUIVO, outcome)) {
            letGoCheckAhead(ARQUIVO);
            return outcome;
        }
        if (!checkFile(ARQUIVO)) {
            letGoCheckAhead(ARQUIVO);
            outcome.kind = Kind::CheckFailed;
            outcome.schemaCheck = schemaChecked_;
            return outcome;
        }
        if (!fileExists(ARQUIVO)) {
            letGoCheckAhead(ARQUIVO);
            // Gone since its check: nothing was read, so there is nothing to
            // merge or analyse; the slot stays free for the next file.
            outcome.kind = Kind::FileGone;
            endInsertion();
            return outcome;
        }
        readInsertedFile();
    } catch (const OperationCancelled&) {
        letGoCheckAhead(ARQUIVO);
        XMLDoc.setActive(false);
        SITUACAO = WalkStatus::NotStarted;
        dialogs().waitClose();
        outcome.kind = Kind::Cancelled;
        return outcome;
    }
    if (SITUACAO == WalkStatus::Rejected) {
        outcome.kind = Kind::Rejected;
        outcome.refusal = refusal_;
    } else if (!slotIsKnown()) {
        SITUACAO = WalkStatus::Rejected;
        outcome.kind = Kind::NoMonth;
        outcome.monthWrittenAs = monthWrittenAs_;
    } else if (!pairAccepted()) {
        outcome.kind = Kind::PairRefused;
    } else {
        // The saved analysis stays on disk until the new one is saved.
        if (newComparison) {
            rebuildComparison();
            files.clear();
        }
        reloaded_ = false;
        modified = true;
        // Before the merge, which lets the per-file rows go as it merges them.
        // On a worker (the per-file table is sorted by the key on the way),
        // without "Cancelar": it changes nothing of the comparison.
        runStep({"procurar chaves repetidas", false}, [this](LongStep&) { noteRepeatedKeys(); }, false);
        mergeInsertedFile();
        fileRead.takeFile(ARQUIVO);
        files.of(int(MES)) = fileRead;
        outcome.kind = Kind::Merged;
        outcome.analysis = analyseRows();
    }
    endInsertion();
    return outcome;
}

bool ComparisonSession::stoppedBeforeCheck(const QString& path, InsertionOutcome& outcome)
{
    using Stop = InsertionOutcome::CheckStop;
    outcome.kind = InsertionOutcome::Kind::CheckFailed;
    if (skipSchemaCheck) {
        // Left out: a current-account file is still asked about, as always.
        if (asksValidationConfirmation() || fileExists(path))
            return false;
        outcome.check = Stop::FileMissing;
        return true;
    }
    if (!onlyKnownSchemas)
        return false;
    // Nobody can locate a schema: a file whose schema cannot be found
    // without asking would pass having been checked only for being
    // well-formed. It is refused, saying why, before its check.
    using State = SchemaCheck::SchemaLookup::State;
    const SchemaCheck::SchemaLookup schema = SchemaCheck::lookUpSchema(path, schemaPlace());
    if (schema.state == State::NoReference) {
        outcome.check = Stop::NoSchemaReference;
        return true;
    }
    if (schema.state == State::Missing) {
        outcome.check = Stop::SchemaMissing;
        outcome.schemaMissing = schema.missing;
        return true;
    }
    return false; // found, or a problem the check itself reports
}

bool ComparisonSession::checkFile(const QString& path)
{
    schemaChecked_ = SchemaCheckOutcome();
    if (skipSchemaCheck && !asksValidationConfirmation()) {
        XMLDoc.setActive(false);
        XMLDoc.loadFromFile(path.toStdString());
        return true;
    }
    return Valida_xml(path);
}

void ComparisonSession::runStep(const LongStep::Options& options, const LongStep::Body& body,
                               bool changesComparison) const
{
    if (!changesComparison || !onComparisonBusy) {
        LongStep::run(options, body);
        return;
    }
    struct Busy {
        const std::function<void(bool)>& tell;
        explicit Busy(const std::function<void(bool)>& t)
            : tell(t)
        {
            tell(true);
        }
        ~Busy()
        {
            try {
                tell(false);
            } catch (...) {
                // the step's own outcome is the one to report
            }
        }
    } busy(onComparisonBusy);
    LongStep::run(options, body);
}

void ComparisonSession::showOnlyInconsistencies(bool only)
{
    RadioButton1 = !only;
    RadioButton2 = only;
    notifyControls();
    if (only)
        RadioButton2Click();
    else
        RadioButton1Click();
}

void ComparisonSession::showAnalyticOnly(bool on)
{
    CheckBox1 = on;
    notifyControls();
    if (RadioButton2)
        RadioButton2Click();
    else
        RadioButton1Click();
}

} // namespace vx
