#pragma once
// The validating load: streams a whole XML file through libxml2's parser with
// the schema of a SchemaCollection plugged into it (or, without a schema, only
// checks that the file is well-formed). Nothing of the document is kept in
// memory, so the memory used does not grow with the file.
#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace vx {

class SchemaCollection;
class XmlWalkVisitor;

struct XmlValidationIssue {
    int code = 0;
    long line = 0;
    long column = 0;     // the parser's column where the error was found
    std::string reason;  // the parser's or validator's message, UTF-8
    std::string srcText; // text of the offending line (a window of it when very long)
};

struct XmlValidationResult {
    std::vector<XmlValidationIssue> issues; // in the order found, at most maxIssues
    bool valid() const { return issues.empty(); }
};

class ValidatingReader {
public:
    static constexpr size_t maxIssues = 100;

    explicit ValidatingReader(const SchemaCollection* schemas);
    // Raises an AppError only when the file cannot be opened at all; everything
    // wrong inside the file is reported in the result.
    XmlValidationResult validate(const std::string& path,
                                 const std::function<void(long long, long long)>& progress = {});
    // For a check run on the side: once `flag` is set, the reading stops where
    // it is and the result is incomplete.
    void stopWhen(const std::atomic<bool>* flag) { stop_ = flag; }
    // Also hands every element to `visitor`, from the same parse, as
    // XmlDocument::walk would: the reading goes along with the check. The
    // visitor never stops the check; once it says stop or raises, it is not
    // called any more, and what it raised is readingFailure(). What it made
    // of a file found invalid is the caller's to let go.
    void readWith(XmlWalkVisitor* visitor) { visitor_ = visitor; }
    // What the visitor raised (null: nothing), once validate() returned.
    std::exception_ptr readingFailure() const { return readingFailure_; }

private:
    const SchemaCollection* schemas_;
    const std::atomic<bool>* stop_ = nullptr;
    XmlWalkVisitor* visitor_ = nullptr;
    std::exception_ptr readingFailure_;
};

} // namespace vx
