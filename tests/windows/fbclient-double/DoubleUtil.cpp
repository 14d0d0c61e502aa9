// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleUtil.h"
#include "DoubleDates.h"
#include "DoubleErrors.h"
#include "DoubleXpbBuilder.h"
#include <string>

using namespace Firebird;

namespace fbdouble {

void DoubleUtil::getFbVersion(CheckStatusWrapper* status, IAttachment*, IVersionCallback*)
{
    reportNotProvided(status, "IUtil::getFbVersion");
}

void DoubleUtil::loadBlob(CheckStatusWrapper* status, ISC_QUAD*, IAttachment*, ITransaction*, const char*, FB_BOOLEAN)
{
    reportNotProvided(status, "IUtil::loadBlob");
}

void DoubleUtil::dumpBlob(CheckStatusWrapper* status, ISC_QUAD*, IAttachment*, ITransaction*, const char*, FB_BOOLEAN)
{
    reportNotProvided(status, "IUtil::dumpBlob");
}

void DoubleUtil::getPerfCounters(CheckStatusWrapper* status, IAttachment*, const char*, ISC_INT64*)
{
    reportNotProvided(status, "IUtil::getPerfCounters");
}

IAttachment* DoubleUtil::executeCreateDatabase(CheckStatusWrapper* status, unsigned, const char*, unsigned,
                                               FB_BOOLEAN*)
{
    reportNotProvided(status, "IUtil::executeCreateDatabase");
    return nullptr;
}

void DoubleUtil::decodeDate(ISC_DATE date, unsigned* year, unsigned* month, unsigned* day)
{
    // The namespace is spelled out because a plain decodeDate would name this method itself and
    // not the free function. The three conversions below do the same.
    fbdouble::decodeDate(date, year, month, day);
}

void DoubleUtil::decodeTime(ISC_TIME time, unsigned* hours, unsigned* minutes, unsigned* seconds, unsigned* fractions)
{
    fbdouble::decodeTime(time, hours, minutes, seconds, fractions);
}

ISC_DATE DoubleUtil::encodeDate(unsigned year, unsigned month, unsigned day)
{
    return fbdouble::encodeDate(year, month, day);
}

ISC_TIME DoubleUtil::encodeTime(unsigned hours, unsigned minutes, unsigned seconds, unsigned fractions)
{
    return fbdouble::encodeTime(hours, minutes, seconds, fractions);
}

unsigned DoubleUtil::formatStatus(char* buffer, unsigned bufferSize, IStatus* status)
{
    // A buffer of size zero has no room even for the terminator, so nothing is written.
    if (!buffer || bufferSize == 0)
        return 0;
    std::string all;
    const intptr_t* v = status ? status->getErrors() : nullptr;
    char line[1024];
    // v goes in by address so that each call can move it on to the next message; the loop ends
    // when a call yields no text. A null status skips the loop and gives an empty string.
    while (v && interpretStatus(line, sizeof line, &v) > 0) {
        if (!all.empty())
            all += '\n';
        all += line;
    }
    // One byte is kept for the terminator: with a bufferSize of 10, a text of 15 bytes is cut to 9
    // and the terminator goes to buffer[9].
    if (all.size() >= bufferSize)
        all.resize(bufferSize - 1);
    // std::string::copy writes no terminator, hence the next line. The length returned leaves it
    // out.
    all.copy(buffer, all.size());
    buffer[all.size()] = '\0';
    return unsigned(all.size());
}

unsigned DoubleUtil::getClientVersion()
{
    // The major version sits in the high byte and the minor in the low one: 3 << 8 is 0x300.
    return 3u << 8; // 3.0
}

IXpbBuilder* DoubleUtil::getXpbBuilder(CheckStatusWrapper* status, unsigned kind, const unsigned char* buf,
                                       unsigned len)
{
    // Only a new, empty block can be started; a pointer with a length of zero counts as no block.
    if (buf && len) {
        reportNotProvided(status, "IUtil::getXpbBuilder over an existing block");
        return nullptr;
    }
    // The caller owns the builder and frees it with dispose().
    return new DoubleXpbBuilder(kind);
}

unsigned DoubleUtil::setOffsets(CheckStatusWrapper* status, IMessageMetadata*, IOffsetsCallback*)
{
    reportNotProvided(status, "IUtil::setOffsets");
    return 0;
}

} // namespace fbdouble
