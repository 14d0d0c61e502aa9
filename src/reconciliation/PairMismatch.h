#pragma once
// Whether a ledger file and a current-account file belong together: the same
// exercise year, month and entity in their descriptors, codes compared as
// numbers ("03" and "3" are the same), a text that is not one as written
// (without the blanks around it). The first that differs is the mismatch.
#include <optional>
#include <string>

namespace vx {

class PairMismatch {
public:
    // The texts of gen:AnoExercicio, gen:MesExercicio and gen:Entidade.
    struct Descriptor {
        std::string year, month, entity;
    };
    enum class What { Year, Month, Entity };

    What what;
    std::string ledger;  // the ledger file's text, trimmed
    std::string current; // the current-account file's text, trimmed

    static std::optional<PairMismatch> between(const Descriptor& ledger, const Descriptor& current);
};

} // namespace vx
