#pragma once
// What a comparison asks in the middle of its steps, one question each: its
// own, and those of the schema check of the files it takes in
// (SchemaCheckChoices). The windows ask the user; the command line answers
// from its options. Every answer is true for "yes".
#include "validation/SchemaCheckChoices.h"
#include <QString>

namespace vx {

class ComparisonChoices : public SchemaCheckChoices {
public:
    // A first file goes into an analysis reloaded from disk: start a new
    // comparison (the table starts empty) instead of inserting it there?
    virtual bool startNewComparison() = 0;
    // The file about to be merged as file 2 differs from file 1 as
    // `question` says (another month, another entity): merge it anyway?
    virtual bool mergeDespiteMismatch(const QString& question) = 0;
    // A third file was met: clear the comparison (and its saved analysis)
    // before it becomes file 1?
    virtual bool clearForThirdFile() = 0;
    // The saved analysis on disk is not the one this comparison read or
    // wrote (`notRead`: its reading was cancelled; otherwise another user
    // saved over it): replace it?
    virtual bool replaceSavedAnalysis(bool notRead) = 0;
};

} // namespace vx
