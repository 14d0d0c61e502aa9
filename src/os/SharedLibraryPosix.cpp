/*
 * Loads shared objects with dlopen and keeps the outcome in the returned object: a handle, or the
 * file meant, the reason and whether it was missing. For the program's folder the full path is
 * built first, so the loader does not search its own paths.
 */
#include "os/SharedLibrary.h"
#include "os/ProgramFile.h"

#include <dlfcn.h>
#include <system_error>
#include <utility>

namespace vx::os {

std::string SharedLibrary::fileName(const std::string& base, int version)
{
    return "lib" + base + ".so." + std::to_string(version);
}

SharedLibrary SharedLibrary::open(const std::filesystem::path& file, Where where)
{
    SharedLibrary lib;
    std::filesystem::path target = file;
    if (where == Where::ProgramFolder) {
        const std::filesystem::path folder = executablePath().parent_path();
        if (folder.empty()) {
            lib.missing_ = true;
            lib.file_ = file.string();
            lib.error_ = "a pasta do programa não é conhecida";
            return lib;
        }
        target = folder / file;
    }
    lib.file_ = target.string();
    if (where != Where::SystemSearch) {
        std::error_code ec;
        // Checked before loading, so that an absent file is told apart from one the loader
        // refuses.
        if (!std::filesystem::exists(target, ec)) {
            lib.missing_ = true;
            lib.error_ = "arquivo não encontrado";
            return lib;
        }
    }
    // Global, as a library linked to the program would be: the modules the
    // library loads in turn may look for its symbols.
    lib.handle_ = dlopen(target.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!lib.handle_) {
        // dlerror() clears its text once read, so it is called a single time and kept.
        const char* why = dlerror();
        lib.error_ = why ? why : "motivo desconhecido";
        // With the other two places absence was settled above; a system search has only the
        // loader's text to tell it.
        lib.missing_ = where == Where::SystemSearch && lib.error_.find("No such file") != std::string::npos;
    }
    return lib;
}

void SharedLibrary::unload(void* handle)
{
    dlclose(handle);
}

void* SharedLibrary::symbol(const char* name) const
{
    // In glibc a null handle means RTLD_DEFAULT, and dlsym would search the whole program instead
    // of finding nothing.
    return handle_ ? dlsym(handle_, name) : nullptr;
}

} // namespace vx::os
