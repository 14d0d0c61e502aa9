#pragma once
// The check and reading of a file that a comparison will insert later, run on
// a background task from now on: the command line knows its second file from
// the start, and checks and reads it while the first one is checked, read and
// merged. One validating parse against the schema the check would pick
// without asking, with the file read along (ReadAlong). Nothing of it reaches
// the window, the dialogs or the database from the task: at the file's turn
// the window's check takes the result (take()) and shows its messages, and
// its reading applies what was read, both on the window's thread.
#include "comparison/ReadAlong.h"
#include "core/BackgroundTask.h"
#include "xml/ValidatingReader.h"
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace vx {

class FileCheckAhead {
public:
    // `schemaFile` is the schema the file is checked against (empty: none,
    // only being well-formed is checked); `namespaceUri` the file's.
    FileCheckAhead(std::string path, std::string namespaceUri, std::string schemaFile,
                   std::unique_ptr<ReadAlong> reading);
    // Asks the task to stop and waits for it.
    ~FileCheckAhead();
    FileCheckAhead(const FileCheckAhead&) = delete;
    FileCheckAhead& operator=(const FileCheckAhead&) = delete;

    const std::string& path() const { return path_; }
    const std::string& schemaFile() const { return schemaFile_; }
    // Waits for the task: its result, or nothing when it could not run to its
    // end (the check then runs in its turn as usual).
    std::optional<XmlValidationResult> take();
    // The reading done along, once take() gave a result.
    std::unique_ptr<ReadAlong> takeReading() { return std::move(reading_); }

private:
    void run();

    std::string path_;
    std::string namespaceUri_;
    std::string schemaFile_;
    std::unique_ptr<ReadAlong> reading_;
    XmlValidationResult result_;
    std::atomic<bool> stop_{false};
    std::unique_ptr<BackgroundTask> task_;
};

} // namespace vx
