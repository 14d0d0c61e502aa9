#pragma once
// The walk over one file of the ledger/current-account check. It checks the
// file as the comparison window of its kind does (document element, exercise
// year, the same messages), notes the month and the entity of the file's
// descriptor, and hands every record's entity, ledger account and values to
// the check, without keeping the record.
#include "comparison/AudespFileWalk.h"
#include "comparison/BalanceClosing.h"
#include <functional>
#include <string>

namespace vx {

class ReconciliationWalk : public AudespFileWalk {
public:
    enum class Kind { Ledger, Current };
    using RecordTest = bool (*)(std::string_view parentName);
    using RecordSink =
        std::function<void(std::string_view entity, std::string_view account, const BalanceClosing::Values& v)>;
    // Called once, when the first record is met or the walk ends without
    // one; answers false after it has refused the file.
    using DescriptorCheck = std::function<bool(const ReconciliationWalk& walk)>;

    ReconciliationWalk(ComparisonWindow& window, Kind kind, RecordSink sink, DescriptorCheck check);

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
    bool isRecordParent(std::string_view name) const override;
    void readRecord(const XmlNode& record) override;

private:
    struct Gathered;
    void gather(const XmlNode& node, Gathered& g) const;
    bool runDescriptorCheck();

    Kind kind_;
    RecordSink sink_;
    DescriptorCheck check_;
    bool checked_ = false;
    bool refused_ = false;
    bool sawMonth_ = false;
    std::string month_, year_, entity_;
};

} // namespace vx
