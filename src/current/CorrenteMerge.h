#pragma once
// Merges the per-file table of the current-account window into its comparison
// table: one row per identity (record name, account and identity text, exact),
// the file's six values going into the columns of the file's slot. A new row
// takes its entity, element names and account name from the file it first
// appeared in.
namespace vx {

class TFrmCorrenteMes;

class CorrenteMerge {
public:
    explicit CorrenteMerge(TFrmCorrenteMes& window);
    void run();

private:
    TFrmCorrenteMes& w_;
};

} // namespace vx
