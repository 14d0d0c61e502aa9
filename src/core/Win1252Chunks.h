#pragma once
// Windows-1252 text converted piece by piece, for the XML parser: libxml2
// knows UTF-8, UTF-16 and ISO-8859-1 by itself and leaves the other code
// pages to iconv, which the Windows build does not have. The saved analyses
// of the platform's own programs declare "windows-1252". The functions keep
// to libxml2's contract for a character encoding handler's two directions
// (xmlCharEncodingInputFunc, xmlCharEncodingOutputFunc) without needing its
// headers; the layers that parse with libxml2 register them (claim()).
namespace vx {

class Win1252Chunks {
public:
    // Converts as much of `in` (*inLength bytes) as fits into `out`
    // (*outLength bytes). On return *inLength holds the bytes taken and
    // *outLength the bytes written; the result is the bytes written, or -2
    // when the next input has no character in the other code (a byte the
    // code page leaves unassigned; a character it lacks, or bytes that are
    // not UTF-8). An incomplete UTF-8 sequence at the end is left for the
    // next call. fromUtf8 with a null `in` only starts: nothing written.
    static int toUtf8(unsigned char* out, int* outLength, const unsigned char* in, int* inLength);
    static int fromUtf8(unsigned char* out, int* outLength, const unsigned char* in, int* inLength);

    // True for the first caller in the process only: that caller registers
    // the converter with the XML library, for every layer that uses it.
    static bool claim();
};

} // namespace vx
