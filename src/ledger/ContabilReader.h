#pragma once
// Reads one ledger-account file, already loaded into the window's XML
// document, into the per-file table CdsArq1: checks the document element and
// the exercise year, advances the file slot at the month element, and turns
// every account record (a container below "MOVIMENTOMENSAL") into a row.
//
// Rows follow the row-complete rule: a record that leaves one of the eight
// values empty keeps its row open, and the next record fills the same row.
#include "xml/XmlDocument.h"

namespace vx {

class TFrmContabil;

class ContabilReader : public XmlWalkVisitor {
public:
    explicit ContabilReader(TFrmContabil& window);

    // Rebuilds CdsArq1 and walks the document, with the wait dialog up.
    void Carregar();

    // The walk, one element at a time in document order.
    Action PERCORRE_XML(const XmlElementEvent& e);
    // Stores the values found below one account record into the open row.
    void CARREGA_VALOR(const XmlNode& node);

    bool wantsSubtree(std::string_view name, std::string_view parentName, int depth) override;
    Action element(const XmlElementEvent& e) override { return PERCORRE_XML(e); }

private:
    void readRecord(const XmlNode& node);
    bool rowComplete() const;

    TFrmContabil& w_;
};

} // namespace vx
