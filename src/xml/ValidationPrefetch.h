#pragma once
// A schema check run ahead, on a thread of its own, for a file whose check
// will be asked for later: the command-line comparison knows its second file
// from the start and checks it while the first one is checked, read and
// merged, on a processor that would otherwise wait.
//
// While one exists, the check of the same file against the same schema
// (ValidationPrefetch::take) waits for it and takes its result instead of
// reading the file again. The result is handed out once, and only when the
// file still has the size and time it had when the check began; otherwise
// the caller checks the file itself. Destroying the object stops a check
// still running and forgets its result. Create, take and destroy on one thread.
#include "xml/ValidatingReader.h"
#include "xml/XmlDocument.h"
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace vx {

class XmlEventSpill;

class ValidationPrefetch {
public:
    // `schemaLocation` empty: the file names no schema and is only checked
    // for being well-formed. With `recordFor`, the file's events are also
    // recorded for its reading (XmlEventSpill); it must answer as the
    // reading's visitor's wantsSubtree() will, and runs on the check's thread.
    // With `afterCheck` too, a file found valid with a complete recording
    // has its events handed there, on the check's thread, before the result
    // is offered (the command line reads the file's rows ahead so).
    // Starts the check at once.
    ValidationPrefetch(std::string path, std::string namespaceUri, std::string schemaLocation,
                       XmlDocument::SubtreeTest recordFor = {}, XmlDocument::RecordingUse afterCheck = {});
    ~ValidationPrefetch();
    ValidationPrefetch(const ValidationPrefetch&) = delete;
    ValidationPrefetch& operator=(const ValidationPrefetch&) = delete;

    // The result of the check running ahead for `path` against `schemas`
    // (null: no schema), once it ends; `progress` is told how far it got
    // while it is waited for. Nothing when no such check runs ahead, the file
    // changed since it began, or the check could not be completed (a schema
    // that could not be read, a file that could not be opened).
    // With `recorded`, a complete recording of the file's events is handed
    // there too (null when there is none).
    static std::optional<XmlValidationResult> take(const std::string& path, const SchemaCollection* schemas,
                                                   const std::function<void(long long, long long)>& progress,
                                                   std::unique_ptr<XmlEventSpill>* recorded = nullptr);

private:
    struct State;
    std::shared_ptr<State> state_;

    // The check offered to take(): the one created last, until taken or destroyed.
    static std::mutex offerMutex_;
    static std::shared_ptr<State> offered_;
};

} // namespace vx
