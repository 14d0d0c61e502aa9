#pragma once
// The reading of an AUDESP file that goes along with its check: the check's
// parse hands every element to it (ValidatingReader::readWith), and it reads
// the records into a per-file table of its own through the window's record
// reading (PerFileRecords), while it keeps the elements the window's walk acts
// upon (the document element, the exercise year, the month, the entity, and
// where the first record starts) in document order. Nothing here shows anything, asks anything or touches the
// database: it may run on another thread.
//
// Once the file was found valid, the window's thread hands the elements kept
// to the window's own walk (apply()), which checks the kind, the year against
// the database and advances the slot with every message in its usual order,
// and then takes the rows. A record the reading refused stops the reading
// there; apply() raises it after the elements that came before it, as the
// walk would have met it. A file found invalid lets everything go.
//
// The slot of each record is the one the window's walk would have reached by
// then: the slot the reading started from, advanced by each month element.
#include "comparison/PerFileRecords.h"
#include "xml/XmlDocument.h"
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class ReadAlong : public XmlWalkVisitor {
public:
    using RecordParentTest = bool (*)(std::string_view parentName);

    // `slot` is the window's slot before the file.
    ReadAlong(std::string path, FileSlot slot, RecordParentTest isRecordParent, const MakePerFileRecords& makeRecords);
    ReadAlong(const ReadAlong&) = delete;
    ReadAlong& operator=(const ReadAlong&) = delete;

    bool wantsSubtree(std::string_view name, std::string_view parentName, int depth) override;
    Action element(const XmlElementEvent& e) override;
    // The parse is over; `failure` is what the reading raised in it (null:
    // nothing), when the parse caught it itself.
    void finish(std::exception_ptr failure);

    const std::string& path() const { return path_; }
    // Once the parse is over and every record was read without a refusal
    // (finish()), the rows are put in their key order (the kind's order,
    // "ENTIDADE;CONTACONTABIL", ...), on the reading's thread: a reading run
    // ahead of its file's turn spares that turn the sort.
    void sortRowsBy(std::string order) { order_ = std::move(order); }
    // The slot the reading started from.
    FileSlot startSlot() const { return startSlot_; }

    // On the window's thread: hands the elements kept to `walk` in document
    // order until it says stop, then raises what the reading raised.
    void apply(XmlWalkVisitor& walk) const;
    PerFileRecords& records() { return *records_; }

private:
    // An element the window's walk acts upon, as the parse handed it over.
    struct KeptElement {
        std::string name;
        std::string parentName;
        bool isTextElement = false;
        std::string text;
        int depth = 0;
    };

    std::string path_;
    FileSlot startSlot_;
    FileSlot slot_;
    RecordParentTest isRecordParent_;
    std::unique_ptr<PerFileRecords> records_;
    void keepElement(const XmlElementEvent& e);

    std::vector<KeptElement> kept_;
    bool rootSeen_ = false;
    bool recordSeen_ = false;
    bool entitySeen_ = false;
    std::exception_ptr failure_;
    std::string order_;
};

} // namespace vx
