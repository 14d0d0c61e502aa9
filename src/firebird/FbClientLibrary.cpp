/*
 * Finds and loads the Firebird client library on first demand, keeps it, and passes calls on to
 * its two entry points. master() does the loading under a lock; interpret() and file() only look
 * at what is already loaded and never start a search. load() tries three places in turn and, when
 * none serves, turns the reasons gathered on the way into one Portuguese ConnectionError.
 */
#include "firebird/FbClientLibrary.h"
#include "core/Errors.h"
#include "os/FirebirdRegistration.h"
#include "os/SharedLibrary.h"
#include <firebird/Interface.h>
#include <algorithm>
#include <mutex>
#include <vector>

namespace vx {

namespace {

using MasterEntry = decltype(&Firebird::fb_get_master_interface);
using InterpretEntry = decltype(&fb_interpret);

// The client as loaded: never unloaded, since the engine's threads and the
// program's interfaces live on inside it until the process ends.
struct Loaded {
    os::SharedLibrary library;
    MasterEntry master = nullptr;
    InterpretEntry interpret = nullptr;
};

// Guarded by `loading`. Set by the first load that succeeds; a load that throws leaves it null, so
// the next master() call searches again.
Loaded* loaded = nullptr;
std::mutex loading;

// Why a place tried gave nothing: empty when there was no file there.
std::string attempt(os::SharedLibrary& library)
{
    if (library.missing())
        return {};
    if (!library.loaded())
        return library.file() + ": " + library.error();
    // Loaded yet refused: take() did not get both entry points from it.
    return library.file()
        + ": não é a biblioteca cliente do Firebird 3 (falta a função fb_get_master_interface; "
          "é de uma versão anterior?)";
}

Loaded* load()
{
    const std::string name = os::SharedLibrary::fileName("fbclient", 2);
    std::vector<std::string> refused;
    // Owns the library it is given: moves it into a new Loaded when both entry points are there,
    // otherwise notes the reason and returns null so the search goes on.
    auto take = [&](os::SharedLibrary library) -> Loaded* {
        const auto master = reinterpret_cast<MasterEntry>(library.symbol("fb_get_master_interface"));
        const auto interpret = reinterpret_cast<InterpretEntry>(library.symbol("fb_interpret"));
        if (master && interpret)
            return new Loaded{std::move(library), master, interpret};
        // The system's search may meet a file refused at an earlier place.
        if (std::string why = attempt(library); !why.empty() && std::find(refused.begin(), refused.end(), why) == refused.end())
            refused.push_back(std::move(why));
        return nullptr;
    };
    if (Loaded* l = take(os::SharedLibrary::open(name, os::SharedLibrary::Where::ProgramFolder)))
        return l;
    // An empty folder means there is no registered installation to try, and the search moves on to
    // the system's own.
    if (const std::filesystem::path folder = os::registeredFirebirdFolder(); !folder.empty())
        if (Loaded* l = take(os::SharedLibrary::open(folder / name, os::SharedLibrary::Where::ExactFile)))
            return l;
    if (Loaded* l = take(os::SharedLibrary::open(name, os::SharedLibrary::Where::SystemSearch)))
        return l;

    const std::string install =
        "Instale o cliente do Firebird 3 de 64 bits, como é instalado com o sistema de contabilidade, "
        "ou copie o " + name + " dele para a pasta do programa, e tente novamente.";
    // Nothing refused means no place held the file, so the message tells where it was looked for;
    // otherwise each refused file is listed with its reason.
    if (refused.empty())
        throw ConnectionError("Não foi encontrado o arquivo " + name
                              + ", a biblioteca cliente do Firebird, necessária para ler o banco de dados "
                                "(procurado na pasta do programa, na pasta do Firebird instalado e nas pastas do "
                                "sistema). "
                              + install);
    std::string list;
    for (const std::string& r : refused)
        list += "\n" + r;
    throw ConnectionError("Não foi possível carregar o arquivo " + name
                          + ", a biblioteca cliente do Firebird, necessária para ler o banco de dados:" + list + "\n"
                          + install);
}

} // namespace

Firebird::IMaster* FbClientLibrary::master()
{
    // Held through the whole load, so two threads asking first at the same moment load the client
    // once.
    std::lock_guard<std::mutex> hold(loading);
    if (!loaded)
        loaded = load();
    Firebird::IMaster* m = loaded->master();
    if (!m)
        throw ConnectionError("A biblioteca cliente do Firebird (" + loaded->library.file()
                              + ") não forneceu sua interface principal.");
    return m;
}

int FbClientLibrary::interpret(char* buffer, unsigned size, const std::intptr_t** vector)
{
    // A status vector comes from the client only: it is loaded by then.
    Loaded* l = nullptr;
    {
        // The lock covers only the copy of the pointer; a Loaded is never freed, so it can be used
        // after the lock is let go.
        std::lock_guard<std::mutex> hold(loading);
        l = loaded;
    }
    if (!l)
        return 0;
    // fb_interpret moves *vector past the message it formats, so repeated calls walk through the
    // messages.
    return static_cast<int>(l->interpret(buffer, size, reinterpret_cast<const ISC_STATUS**>(vector)));
}

std::string FbClientLibrary::file()
{
    std::lock_guard<std::mutex> hold(loading);
    return loaded ? loaded->library.file() : std::string();
}

} // namespace vx
