#pragma once
// Helpers of the fuzz targets: the input written to a private temporary file
// (the readers under test take file names), and a dialog service that answers
// every question with its default so nothing waits for a person.
#include "dialogs/ScriptedDialogService.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx::fuzz {

class FuzzInputFile {
public:
    FuzzInputFile(const uint8_t* data, size_t size, const char* suffix = ".xml");
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Installs a scripted dialog service for the life of the object; the record
// of shown boxes is cleared each time so memory stays flat over a long run.
class QuietDialogs {
public:
    QuietDialogs();
    ~QuietDialogs();
    ScriptedDialogService service;
};

} // namespace vx::fuzz
