#pragma once
// Reading and writing the file of a saved table. Writing goes to a temporary
// file in the same folder, which replaces the target only once it is complete
// and flushed to disk, so that a failed write (a read-only folder, a full disk)
// leaves the previous file as it was.
#include <functional>
#include <string>
#include <string_view>

namespace vx {

class PacketFile {
public:
    // Writes `bytes` to `path`. Raises AppError "Não foi possível gravar o
    // arquivo <path>: <reason>" when it cannot; the old file is then untouched.
    // A symbolic link at `path` is refused: neither it nor its target changes.
    static void write(const std::string& path, std::string_view bytes);
    // Same, with the content handed over piece by piece: `produce` gets a
    // sink and calls it with each piece in order, so a large table never has
    // to be held whole in memory. An exception from `produce` discards the
    // temporary file, leaves the old file untouched and is passed on as it is.
    using Sink = std::function<void(std::string_view)>;
    static void write(const std::string& path, const std::function<void(const Sink&)>& produce);

    // Writes a copy of the file `from` to `to`, byte for byte, as write()
    // does (errors as write's for `to`, as read's for `from`). Nothing is
    // done when both name the same file.
    static void copy(const std::string& from, const std::string& to);

    // Gives the whole content of `path` to `use`. Raises AppError
    // "Não foi possível ler o arquivo <path>: <reason>" when it cannot be read.
    static void read(const std::string& path, const std::function<void(std::string_view)>& use);

private:
    // Writes what `produce` gives to the sink to a temporary file that
    // replaces `path` once complete.
    static void save(const std::string& path, const std::function<void(const Sink&)>& produce);
};

} // namespace vx
