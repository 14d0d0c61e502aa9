#pragma once
// The messages of "Conferência Balancete x Conta Corrente", as the window
// shows them and the command line prints them (caption "Atenção").
#include "comparison/ComparisonMessages.h"
#include "reconciliation/ConferenciaOutcome.h"
#include "reconciliation/ConferenciaRunOutcome.h"
#include <vector>

namespace vx {

class ComparisonSession;

class ConferenciaMessages {
public:
    using Message = ComparisonMessages::Message;

    // The messages of a "Conferir", in order; `session` gives its texts.
    static std::vector<Message> ofRun(const ConferenciaRunOutcome& outcome, const ComparisonSession& session);
    static Message ofVerdict(ConferenciaOutcome::Verdict verdict);
    // "Analisar Dados" with no result to tell.
    static Message noResult();
};

} // namespace vx
