/*
 * Reads a Firebird exception's status vector in two ways: as message text, which raise throws, and
 * as codes, which connectionLost scans. Neither calls the other, so a caller asks connectionLost
 * while it still holds the Firebird exception; raise passes on only the text.
 */
#include "firebird/FbError.h"
#include "core/Errors.h"
#include "core/Win1252.h"
#include "firebird/FbClientLibrary.h"
#include <firebird/Interface.h>
#include <ibase.h>

namespace vx {

std::string FbError::statusText(const std::intptr_t* vector)
{
    std::string out;
    if (!vector)
        return out;
    const std::intptr_t* p = vector;
    char buffer[1024];
    // Each call moves p to the next message, and the loop ends when no text is left.
    while (FbClientLibrary::interpret(buffer, sizeof buffer, &p) > 0) {
        if (!out.empty())
            out += '\n';
        // Texts of the server may carry values in the connection's code page.
        out += Win1252::decodeGuess(buffer).toStdString();
    }
    return out;
}

bool FbError::connectionLost(const Firebird::FbException& e)
{
    const ISC_STATUS* p = reinterpret_cast<const ISC_STATUS*>(e.getStatus()->getErrors());
    if (!p)
        return false;
    // The vector is a list of clusters: a tag, then its argument(s).
    while (*p != isc_arg_end) {
        const ISC_STATUS tag = *p++;
        if (tag == isc_arg_gds) {
            // A lost link may stand behind a more general code, so the scan goes on past codes
            // that don't match.
            switch (*p) {
            case isc_network_error:
            case isc_net_read_err:
            case isc_net_write_err:
            case isc_lost_db_connection:
            case isc_conn_lost:
            case isc_shutdown:
            case isc_att_shutdown: return true;
            default: break;
            }
            ++p;
        } else if (tag == isc_arg_cstring) {
            // A counted string has two arguments, length and address; skipping just one would read
            // the address as a tag.
            p += 2;
        } else {
            ++p;
        }
    }
    return false;
}

void FbError::raise(const Firebird::FbException& e)
{
    std::string text = statusText(e.getStatus()->getErrors());
    if (text.empty())
        text = "Erro desconhecido do Firebird.";
    throw ConnectionError(text);
}

void FbError::raise(const std::string& message)
{
    throw ConnectionError(message);
}

} // namespace vx
