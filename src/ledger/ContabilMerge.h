#pragma once
// Merges the per-file table of the ledger-account window into its comparison
// table: one row per entity and account code, the file's six values going
// into the columns of the file's slot. A row is created when the pair is new,
// with the account's name and type from the chart of accounts.
namespace vx {

class TFrmContabil;

class ContabilMerge {
public:
    explicit ContabilMerge(TFrmContabil& window);
    void run();

private:
    TFrmContabil& w_;
};

} // namespace vx
