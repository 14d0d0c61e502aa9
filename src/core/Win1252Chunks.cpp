/*
 * Converts between Windows-1252 and UTF-8 one whole character at a time, over buffers the caller
 * owns. Both directions keep a count of bytes taken and bytes written, and store both in the
 * length arguments even when they stop at a character they cannot convert. No state is kept
 * between calls, so the caller must offer the bytes not taken again.
 */
#include "core/Win1252Chunks.h"
#include <array>
#include <atomic>

namespace vx {

namespace {

// Characters of bytes 0x80..0x9F (0: unassigned); the rest equals Latin-1.
constexpr std::array<unsigned, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes 0x80 to 0x9F are searched in the table: U+20AC stands at index 0 and gives 0x80. The
// control characters U+0080 to U+009F have no byte here and give -1.
int byteOf(unsigned c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[size_t(i)] == c && c != 0)
            return 0x80 + i;
    return -1;
}

} // namespace

int Win1252Chunks::toUtf8(unsigned char* out, int* outLength, const unsigned char* in, int* inLength)
{
    if (!out || !outLength || !inLength || !in)
        return -1;
    int taken = 0, written = 0;
    int result = 0;
    while (taken < *inLength) {
        const unsigned char b = in[taken];
        const unsigned c = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : b;
        // A 0 from the table marks an unassigned byte, while a real zero byte is valid text and
        // passes.
        if (c == 0 && b != 0) {
            result = -2;
            break;
        }
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // A character is written whole or not at all; its byte stays untaken for the next call,
        // and this is no error.
        if (written + size > *outLength)
            break;
        if (size == 1) {
            out[written] = static_cast<unsigned char>(c);
        } else if (size == 2) {
            out[written] = static_cast<unsigned char>(0xC0 | (c >> 6));
            out[written + 1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            // Byte 0x80 is U+20AC and becomes E2 82 AC.
            out[written] = static_cast<unsigned char>(0xE0 | (c >> 12));
            out[written + 1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            out[written + 2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
        written += size;
        ++taken;
    }
    *inLength = taken;
    *outLength = written;
    return result == 0 ? written : result;
}

int Win1252Chunks::fromUtf8(unsigned char* out, int* outLength, const unsigned char* in, int* inLength)
{
    if (!out || !outLength || !inLength)
        return -1;
    if (!in) {
        *outLength = 0;
        *inLength = 0;
        return 0;
    }
    int taken = 0, written = 0;
    int result = 0;
    // Room for one byte is enough to go on, since each character gives exactly one.
    while (taken < *inLength && written < *outLength) {
        const unsigned char lead = in[taken];
        int trailing = 0;
        unsigned c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            c = lead & 0x1F;
            trailing = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            c = lead & 0x0F;
            trailing = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            c = lead & 0x07;
            trailing = 3;
        } else {
            // A continuation byte, or a lead that UTF-8 does not use, cannot start a character.
            result = -2;
            break;
        }
        if (taken + 1 + trailing > *inLength)
            break; // the rest of the character comes with the next piece
        bool valid = true;
        for (int k = 1; k <= trailing; ++k) {
            const unsigned char next = in[taken + k];
            if ((next & 0xC0) != 0x80)
                valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // A broken sequence and a character without a byte end alike, with `taken` still at the
        // lead byte.
        const int b = valid ? byteOf(c) : -1;
        if (b < 0) {
            result = -2;
            break;
        }
        out[written++] = static_cast<unsigned char>(b);
        taken += 1 + trailing;
    }
    *inLength = taken;
    *outLength = written;
    return result == 0 ? written : result;
}

bool Win1252Chunks::claim()
{
    static std::atomic<bool> claimed{false};
    // The exchange reads and sets the flag in one step, so of two threads calling together only
    // one gets true.
    return !claimed.exchange(true);
}

} // namespace vx
