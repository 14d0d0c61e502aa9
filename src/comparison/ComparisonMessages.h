#pragma once
// The messages that tell the outcomes of a comparison's steps, as the
// windows show them and the command line prints them: each with the caption
// "Atenção", a warning or an information.
#include "comparison/AnalysisOutcome.h"
#include "comparison/InsertionOutcome.h"
#include "comparison/ReadingRefusal.h"
#include "comparison/ReloadOutcome.h"
#include "comparison/SaveOutcome.h"
#include <QString>
#include <optional>
#include <vector>

namespace vx {

class ComparisonSession;

class ComparisonMessages {
public:
    struct Message {
        QString text;
        bool warning = false; // a refusal; otherwise an information
        bool systemModal = false;
        QString details; // shown on demand (the schema check's every error)
    };
    static const QString& caption();

    // The messages of an insertion, in order; `session` gives its kind's texts.
    static std::vector<Message> ofInsertion(const InsertionOutcome& outcome, const ComparisonSession& session);
    static Message ofAnalysis(AnalysisOutcome outcome);
    static std::optional<Message> ofSave(const SaveOutcome& outcome);
    static std::optional<Message> ofReload(const ReloadOutcome& outcome);
    // Told once the comparison was cleared, by "Limpar Dados" or a third file.
    static Message cleared();
    static QString ofRefusal(const ReadingRefusal& refusal);

    // The questions a comparison asks (see ComparisonChoices).
    static QString newComparisonQuestion();
    static QString replaceQuestion(bool notRead);
};

} // namespace vx
