#pragma once
// The walk over one file of the ledger/current-account check, handed the
// elements its reading along the check kept (ReadAlong): it checks the file
// as the comparison window of its kind does (document element, exercise
// year, the same messages) and notes the month and the entity of the file's
// descriptor. The records themselves went to ReconciliationRecords.
#include "comparison/AudespFileWalk.h"
#include "reconciliation/ReconciliationRecords.h"
#include <functional>
#include <string>

namespace vx {

class ReconciliationWalk : public AudespFileWalk {
public:
    using Kind = ReconciliationRecords::Kind;
    using RecordTest = bool (*)(std::string_view parentName);
    // Called once, where the first record is met or when the walk ends
    // without one; answers false after it has refused the file.
    using DescriptorCheck = std::function<bool(const ReconciliationWalk& walk)>;

    ReconciliationWalk(ComparisonSession& window, Kind kind, DescriptorCheck check);

    Action element(const XmlElementEvent& e) override;
    // Runs the descriptor check when no record ran it; false when it refused the file.
    bool finish();

    Kind kind() const { return kind_; }
    // Texts of "gen:MesExercicio", "gen:AnoExercicio" and "gen:Entidade" ("" when absent).
    const std::string& month() const { return month_; }
    const std::string& year() const { return year_; }
    const std::string& entity() const { return entity_; }
    bool sawMonth() const { return sawMonth_; }

    // The kind's accepted document elements and its refusal message.
    static bool acceptedRoot(Kind kind, const std::string& upperName);
    static QString kindMessage(Kind kind);
    static RecordTest recordTest(Kind kind);

protected:
    bool isAcceptedRoot(const std::string& upperName) const override;
    QString wrongKindMessage() const override;

private:
    bool runDescriptorCheck();

    Kind kind_;
    DescriptorCheck check_;
    bool checked_ = false;
    bool refused_ = false;
    bool sawMonth_ = false;
    std::string month_, year_, entity_;
};

} // namespace vx
