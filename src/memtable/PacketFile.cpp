#include "memtable/PacketFile.h"
#include "memtable/PieceRelay.h"
#include "core/Errors.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vx {

namespace {

std::string reasonFor(const QFileDevice& file, bool opening)
{
    std::string reason;
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        reason = opening ? "não foi possível criar o arquivo na pasta (a pasta não existe, "
                           "é somente leitura ou não há permissão de escrita)"
                         : "sem permissão para substituir o arquivo";
        break;
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError: reason = "erro de escrita (disco cheio ou arquivo grande demais?)"; break;
    case QFileDevice::RenameError:
        reason = "não foi possível substituir o arquivo anterior (em uso por outro programa?)";
        break;
    default: reason = "erro de gravação"; break;
    }
    std::string detail = file.errorString().toStdString();
    if (!detail.empty())
        reason += " [" + detail + "]";
    return reason;
}

} // namespace

void PacketFile::write(const std::string& path, std::string_view bytes)
{
    save(path, [bytes](const Sink& sink) { sink(bytes); });
}

void PacketFile::write(const std::string& path, const std::function<void(const Sink&)>& produce)
{
    // The pieces are made on another thread while this one writes them.
    save(path, [&produce](const Sink& sink) { PieceRelay::run(produce, sink); });
}

void PacketFile::save(const std::string& path, const std::function<void(const Sink&)>& produce)
{
    const QString target = QString::fromStdString(path);
    auto fail = [&](const std::string& reason) {
        throw AppError("Não foi possível gravar o arquivo " + path + ": " + reason);
    };
    const QFileInfo info(target);
    if (info.isDir())
        fail("o caminho é uma pasta");
    // Replacing the file a link points to would write somewhere other than
    // the folder chosen (a link planted in a shared folder); replacing the
    // link itself would quietly break whatever set it up. Neither is done.
    if (info.isSymLink())
        fail("o arquivo é um link simbólico para " + info.symLinkTarget().toStdString()
             + "; remova o link ou escolha outro nome");

    // QSaveFile writes a temporary file beside the target, flushes it and
    // renames it over the target on commit; cancelled, failed or left without
    // a commit (an exception from `produce`), it removes the temporary file
    // and leaves the target alone.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        fail(reasonFor(file, true));
    produce([&](std::string_view bytes) {
        const char* p = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0) {
            const qint64 step = qint64(std::min<std::size_t>(left, std::size_t(1) << 24));
            const qint64 written = file.write(p, step);
            if (written <= 0) {
                std::string reason = reasonFor(file, false);
                file.cancelWriting();
                fail(reason);
            }
            p += written;
            left -= std::size_t(written);
        }
    });
    if (!file.commit())
        fail(reasonFor(file, false));
}

void PacketFile::copy(const std::string& from, const std::string& to)
{
    const QFileInfo source(QString::fromStdString(from));
    const QFileInfo target(QString::fromStdString(to));
    if (source.exists() && target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return;
    read(from, [&](std::string_view bytes) { write(to, bytes); });
}

void PacketFile::read(const std::string& path, const std::function<void(std::string_view)>& use)
{
    QFile file(QString::fromStdString(path));
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly))
        throw AppError("Não foi possível ler o arquivo " + path + ": "
                       + (file.exists() ? "sem permissão de leitura ou é uma pasta" : "o arquivo não existe"));
    const qint64 size = file.size();
    if (size == 0) {
        use({});
        return;
    }
    // Read into memory, not mapped: another program may rewrite or cut the
    // file while it is read, and a mapped page past its new end would end
    // the program (SIGBUS) instead of giving a file that fails to read.
    QByteArray all = file.readAll();
    if (all.size() != size)
        throw AppError("Não foi possível ler o arquivo " + path + ": erro de leitura");
    use(std::string_view(all.constData(), std::size_t(all.size())));
}

} // namespace vx
