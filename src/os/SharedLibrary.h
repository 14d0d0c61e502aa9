#pragma once
// A library of the system's own kind (a DLL on Windows, a shared object
// elsewhere) loaded while the program runs, and the entry points it exports.
// Texts are UTF-8; paths cross into the system as the system wants them
// (UTF-16 on Windows).
#include <filesystem>
#include <string>

namespace vx::os {

class SharedLibrary {
public:
    // Where open() looks for the file it is given.
    enum class Where {
        // The running program's own folder only (the file is a bare name).
        ProgramFolder,
        // The file named, a full path; what it needs in turn is looked for
        // beside it first.
        ExactFile,
        // The system's search for a bare name (on Windows the program's
        // folder, the system's folders and PATH; elsewhere the loader's
        // paths).
        SystemSearch,
    };

    // The file name this system gives version `version` of the library
    // `base`: "fbclient.dll" on Windows, "libfbclient.so.2" elsewhere.
    static std::string fileName(const std::string& base, int version);

    // Loads the library; loaded() says whether it worked. Never raises.
    static SharedLibrary open(const std::filesystem::path& file, Where where);

    SharedLibrary() = default;
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    // Unloads it: whoever keeps using what it exports keeps the object.
    ~SharedLibrary();

    bool loaded() const { return handle_ != nullptr; }
    // After a failed open: whether no file of that name was where it was
    // looked for (rather than a file that could not be loaded), the file
    // meant (the full path when one is known: for the system's search, the
    // file it found) and the system's reason.
    bool missing() const { return missing_; }
    const std::string& file() const { return file_; }
    const std::string& error() const { return error_; }

    // The address of an exported entry point; nullptr when there is none.
    void* symbol(const char* name) const;

private:
    // The system's own unloading (SharedLibraryPosix.cpp, SharedLibraryWin32.cpp).
    static void unload(void* handle);

    void* handle_ = nullptr;
    bool missing_ = false;
    std::string file_;
    std::string error_;
};

} // namespace vx::os
