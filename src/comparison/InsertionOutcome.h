#pragma once
// What the insertion of a file into the comparison did, with the values its
// message needs. Only a file merged changed the comparison (besides a third
// file's clearing, which happens during its reading).
#include "comparison/AnalysisOutcome.h"
#include "comparison/ReadingRefusal.h"
#include "comparison/SlotFile.h"
#include "validation/SchemaCheckOutcome.h"
#include <QString>

namespace vx {

struct InsertionOutcome {
    enum class Kind {
        NoFile,      // the box names no file
        SameFile,    // the file is file 1 again (`first`)
        CheckFailed, // the schema check refused it (`check` says who told why)
        FileGone,    // the file went away after its check
        Cancelled,   // the user stopped its check or reading
        Rejected,    // its reading refused it (`refusal`)
        NoMonth,     // it names no month (`monthWrittenAs`: a month element with another prefix)
        PairRefused, // file 2 of another month or entity, not to be merged as asked
        Merged,      // merged and analysed (`analysis`)
    } kind = Kind::NoFile;

    // Who found why the check failed: the schema check itself, or the
    // comparison before it (a check left out or limited to known schemas).
    enum class CheckStop {
        SchemaCheck,        // the schema check refused it: `schemaCheck` says why
        FileMissing,        // no check: the file is not there
        NoSchemaReference,  // only known schemas: the file names none
        SchemaMissing,      // only known schemas: `schemaMissing` is not there
    } check = CheckStop::SchemaCheck;
    SchemaCheckOutcome schemaCheck;

    QString file; // the path inserted
    SlotFile first;
    QString schemaMissing;
    ReadingRefusal refusal;
    QString monthWrittenAs;
    AnalysisOutcome analysis = AnalysisOutcome::NoData;
    // The file was a third one and the comparison was cleared first, as asked.
    bool clearedForThirdFile = false;
};

} // namespace vx
