// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleErrors.h"
#include <cstring>
#include <vector>

using namespace Firebird;

namespace fbdouble {

namespace {

// Callers pass the clusters without the end mark. The vector is taken by value so that the mark
// can be appended here.
void report(CheckStatusWrapper* status, std::vector<intptr_t> vector)
{
    vector.push_back(isc_arg_end);
    status->setErrors(vector.data()); // the status copies the texts
}

// The result points into `s`, which must stay alive and unchanged until report() returns. The
// callers below therefore build their texts in named strings.
intptr_t text(const std::string& s)
{
    return reinterpret_cast<intptr_t>(s.c_str());
}

// The real client's texts of the codes the double reports; "@n" is the n-th argument.
const char* messageOf(intptr_t code)
{
    switch (code) {
    case isc_network_error: return "Unable to complete network request to host \"@1\".";
    case isc_net_read_err: return "Error reading data from the connection.";
    case isc_dsql_error: return "Dynamic SQL Error";
    case isc_io_error: return "I/O error during \"@1\" operation for file \"@2\"";
    case isc_io_open_err: return "Error while trying to open file";
    case isc_wish_list: return "feature is not supported";
    case isc_random: return "@1";
    default: return nullptr;
    }
}

} // namespace

// Read back by interpretStatus, this makes two messages: the first names the host, the second is
// the read error.
void reportConnectionLost(CheckStatusWrapper* status, const std::string& host)
{
    report(status, {isc_arg_gds, isc_network_error, isc_arg_string, text(host), isc_arg_gds, isc_net_read_err});
}

void reportUnknownQuery(CheckStatusWrapper* status, const std::string& sql)
{
    const std::string why = "the test double of fbclient.dll does not answer this query: " + sql;
    report(status, {isc_arg_gds, isc_dsql_error, isc_arg_gds, isc_random, isc_arg_string, text(why)});
}

// The first code takes no argument. The name of the call travels as the argument of isc_random,
// whose text is just "@1".
void reportNotProvided(CheckStatusWrapper* status, const char* call)
{
    const std::string why = std::string("the test double of fbclient.dll does not provide ") + call;
    report(status, {isc_arg_gds, isc_wish_list, isc_arg_gds, isc_random, isc_arg_string, text(why)});
}

void reportNoDatabaseFile(CheckStatusWrapper* status, const std::string& file)
{
    static const std::string operation = "CreateFile (open)";
    // Three messages come out of this: the failed operation with its file, the open error, and the
    // Windows error 2, file not found.
    report(status,
           {isc_arg_gds, isc_io_error, isc_arg_string, text(operation), isc_arg_string, text(file), isc_arg_gds,
            isc_io_open_err, isc_arg_win32, 2});
}

void reportRefused(CheckStatusWrapper* status, const std::string& why)
{
    report(status, {isc_arg_gds, isc_random, isc_arg_string, text(why)});
}

// Each call turns one message into text and moves *vector past it, so callers repeat the call
// until it returns 0. At the end of the vector the buffer is left untouched.
int interpretStatus(char* buffer, unsigned size, const intptr_t** vector)
{
    if (!buffer || size == 0 || !vector || !*vector)
        return 0;
    const intptr_t* v = *vector;
    std::string out;
    // Clusters that carry no code of their own are skipped, as the arguments
    // are taken by the code they follow.
    while (*v != isc_arg_end) {
        const intptr_t tag = *v++;
        if (tag == isc_arg_gds || tag == isc_arg_warning) {
            const intptr_t code = *v++;
            // Code 0 means success and has no text, so the search goes on with the next cluster.
            if (code == 0)
                continue;
            std::vector<std::string> args;
            // Stops at the first tag that is not an argument, which leaves `v` on the next
            // message. A counted string takes three slots (tag, length, pointer), the others two.
            while (*v == isc_arg_string || *v == isc_arg_number || *v == isc_arg_cstring) {
                if (*v == isc_arg_string) {
                    args.emplace_back(reinterpret_cast<const char*>(v[1]));
                    v += 2;
                } else if (*v == isc_arg_cstring) {
                    args.emplace_back(reinterpret_cast<const char*>(v[2]), size_t(v[1]));
                    v += 3;
                } else {
                    args.push_back(std::to_string(v[1]));
                    v += 2;
                }
            }
            const char* templ = messageOf(code);
            if (!templ) {
                // Codes missing from messageOf still give a text, so the caller does not take them
                // for the end.
                out = "Firebird error " + std::to_string(code);
            } else {
                for (const char* p = templ; *p; ++p) {
                    if (p[0] == '@' && p[1] >= '1' && p[1] <= '9') {
                        // "@1" picks args[0]. A number without an argument adds nothing, and the
                        // extra ++p steps over the digit.
                        const size_t n = size_t(p[1] - '1');
                        out += n < args.size() ? args[n] : std::string();
                        ++p;
                    } else {
                        out += *p;
                    }
                }
            }
            break;
        }
        if (tag == isc_arg_interpreted) {
            out = reinterpret_cast<const char*>(*v++);
            break;
        }
        if (tag == isc_arg_win32) {
            out = "The system cannot find the file specified.";
            ++v;
            break;
        }
        // isc_arg_sql_state and unknown tags: their one argument is left out.
        v += tag == isc_arg_cstring ? 2 : 1;
    }
    *vector = v;
    if (out.empty())
        return 0;
    // One byte is kept for the terminator: with size 10, a text of 10 or more characters is cut to
    // 9. The returned length leaves the terminator out.
    if (out.size() >= size)
        out.resize(size - 1);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return int(out.size());
}

} // namespace fbdouble
