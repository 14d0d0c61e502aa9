/*
 * Follows the markup of a file with a small state machine and throws at the first start tag that
 * has too many equals signs outside its quoted values. scan() settles the character width and
 * turns UTF-16 into single bytes, scanUnits() handles text and tags, and scanMarkup() takes the
 * rarer constructs. The state, the open quote, the counters and half a UTF-16 unit live in members
 * between calls, so a piece may end anywhere, even inside a name or a value. The pieces must
 * therefore come in file order without gaps, and an object serves one file only.
 */
#include "xml/XmlAttributeLimit.h"
#include "core/Errors.h"
#include <algorithm>
#include <cstring>

namespace vx {

namespace {
// Bytes of an element name kept for the error message; a longer name is cut.
constexpr size_t kNameShown = 60;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The line breaks between `p` and `end`. Every byte of the file goes through
// here once: the breaks are summed a byte wide over runs short enough that
// the sum cannot overflow, which the compiler does many bytes at a time.
long long lineBreaks(const char* p, const char* end)
{
    long long breaks = 0;
    while (p < end) {
        // A run of 255 bytes adds at most 255, the largest value an unsigned char holds. A piece
        // of 600 bytes is counted as 255, 255 and 90.
        const std::size_t run = std::min<std::size_t>(static_cast<std::size_t>(end - p), 255);
        unsigned char inRun = 0;
        for (std::size_t i = 0; i < run; ++i)
            inRun = static_cast<unsigned char>(inRun + (p[i] == '\n'));
        breaks += inRun;
        p += run;
    }
    return breaks;
}
} // namespace

// Decides from the first two bytes: a UTF-16 byte-order mark, or a '<' with a zero byte beside it
// when there is no mark. The bytes 3C 00 give little-endian and 00 3C big-endian. Other
// beginnings, a UTF-8 mark included, are read a byte at a time. The answer holds for the rest of
// the file.
void XmlAttributeLimit::detectWidth(const char* data, size_t size)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
    if (size >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == '<' && b(1) == 0)))
        width_ = Width::Utf16Le;
    else if (size >= 2 && ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0 && b(1) == '<')))
        width_ = Width::Utf16Be;
    else
        width_ = Width::One;
}

void XmlAttributeLimit::scan(const char* data, size_t size)
{
    if (size == 0)
        return;
    if (width_ == Width::Unknown)
        detectWidth(data, size);
    if (width_ == Width::One) {
        scanUnits(data, size);
        return;
    }
    // UTF-16: each unit becomes one byte, the markup characters as they are
    // and every other character as a letter, which no rule below looks at.
    projected_.clear();
    size_t i = 0;
    const auto unit = [&](unsigned char first, unsigned char second) {
        // Both bytes count: little-endian 3C 01 is 0x013C and becomes 'a', while its first byte
        // alone would pass for a '<'.
        const unsigned u = width_ == Width::Utf16Le ? first | (second << 8) : (first << 8) | second;
        projected_.push_back(u < 0x80 ? static_cast<char>(u) : 'a');
    };
    // A piece of 5 bytes gives two units and leaves its last byte here, to be joined with the
    // first byte of the next piece.
    if (hasLeftover_) {
        unit(static_cast<unsigned char>(leftover_), static_cast<unsigned char>(data[0]));
        hasLeftover_ = false;
        i = 1;
    }
    for (; i + 1 < size; i += 2)
        unit(static_cast<unsigned char>(data[i]), static_cast<unsigned char>(data[i + 1]));
    if (i < size) {
        leftover_ = data[i];
        hasLeftover_ = true;
    }
    scanUnits(projected_.data(), projected_.size());
}

void XmlAttributeLimit::scanUnits(const char* p, size_t size)
{
    // Most of a file is text, names and end tags: those are skipped in bulk.
    const char* const begin = p;
    const char* const end = p + size;
    // Lines are counted once per piece; the line of a start tag only when it
    // is needed (a refusal, or a tag that goes on into the next piece).
    const char* tagStart = nullptr;
    // `line_` remains the line at `begin` until this call ends, so the breaks up to the tag are
    // added to it. With no tag begun in this piece, the open one began earlier and its line is in
    // tagLine_.
    const auto tagLine = [&] { return tagStart ? line_ + lineBreaks(begin, tagStart) : tagLine_; };
    while (p < end) {
        switch (state_) {
        case State::Text: {
            const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
            if (!lt) {
                p = end;
                break;
            }
            p = lt + 1;
            state_ = State::Open;
            break;
        }
        case State::EndTag: {
            const char* gt = static_cast<const char*>(std::memchr(p, '>', static_cast<size_t>(end - p)));
            p = gt ? gt + 1 : end;
            if (gt)
                state_ = State::Text;
            break;
        }
        case State::Name: {
            const char* start = p;
            while (p < end && !isSpace(*p) && *p != '/' && *p != '>')
                ++p;
            // `name_` may already hold the part read from an earlier piece. With 58 bytes kept, 2
            // more are taken; the inner min keeps the subtraction from going below zero.
            name_.append(start,
                         std::min(static_cast<size_t>(p - start), kNameShown - std::min(kNameShown, name_.size())));
            // The character that ends the name is consumed as well. A '/' leads to Attributes just
            // as a blank does, and there the '>' of <a/> ends the tag.
            if (p < end)
                state_ = *p++ == '>' ? State::Text : State::Attributes;
            break;
        }
        case State::Open: {
            const char c = *p++;
            if (c == '!') {
                state_ = State::Bang;
            } else if (c == '?') {
                state_ = State::Pi;
                afterInner_ = State::Text;
                run_ = 0;
            } else if (c == '/') {
                state_ = State::EndTag;
            } else {
                tagStart = p - 1;
                state_ = State::Name;
                name_.assign(1, c);
                attributes_ = 0;
                quote_ = 0;
                if (c == '>')
                    state_ = State::Text;
            }
            break;
        }
        case State::Attributes: {
            const char c = *p++;
            if (quote_) {
                // The search begins at the character just taken, since in an empty value that is
                // already the closing quote. Equals signs and '>' inside the value are jumped
                // over.
                const char* close =
                    static_cast<const char*>(std::memchr(p - 1, quote_, static_cast<size_t>(end - p + 1)));
                p = close ? close + 1 : end;
                if (close)
                    quote_ = 0;
            } else if (c == '"' || c == '\'') {
                quote_ = c;
            } else if (c == '=') {
                // The 257th equals sign throws at once, without waiting for the end of the tag.
                if (++attributes_ > kMaxAttributes)
                    refuse(tagLine());
            } else if (c == '>') {
                state_ = State::Text;
            }
            break;
        }
        default: scanMarkup(*p++); break;
        }
    }
    // Has to come before `line_` moves on, because tagLine() counts from the line at the start of
    // this piece.
    if (state_ == State::Name || state_ == State::Attributes)
        tagLine_ = tagLine();
    line_ += lineBreaks(begin, end);
}

// Comments, CDATA sections, processing instructions and the document-type
// declaration, a character at a time: they are rare and short.
void XmlAttributeLimit::scanMarkup(char c)
{
    switch (state_) {
    case State::Bang:
        if (c == '-') {
            state_ = State::BangDash;
        } else if (c == '[') {
            state_ = State::CData; // "<![CDATA["
            run_ = 0;
        } else {
            state_ = State::Doctype;
            quote_ = 0;
            bracketDepth_ = 0;
            run_ = 0;
        }
        break;
    case State::BangDash:
        // The second dash is used up here and the count starts at 0, so the opening dashes of
        // <!--> cannot close the comment.
        state_ = State::Comment;
        afterInner_ = State::Text;
        run_ = 0;
        break;
    case State::Comment:
        // Tested before `run_` is updated, so it counts the dashes ahead of this character. The
        // CDATA and instruction cases keep the same order.
        if (c == '>' && run_ >= 2)
            state_ = afterInner_;
        run_ = c == '-' ? run_ + 1 : 0;
        break;
    case State::CData:
        if (c == '>' && run_ >= 2)
            state_ = State::Text;
        run_ = c == ']' ? run_ + 1 : 0;
        break;
    case State::Pi:
        if (c == '>' && run_ >= 1)
            state_ = afterInner_;
        run_ = c == '?' ? 1 : 0;
        break;
    case State::Doctype:
        if (quote_) {
            if (c == quote_)
                quote_ = 0;
        } else if (c == '"' || c == '\'') {
            quote_ = c;
        } else if (c == '[') {
            ++bracketDepth_;
        } else if (c == ']') {
            // In <!DOCTYPE r [<!ENTITY e "x">]> the first '>' is met at depth 1 and passed over;
            // the last one, at depth 0, ends the declaration.
            bracketDepth_ = std::max(0, bracketDepth_ - 1);
        } else if (c == '>' && bracketDepth_ == 0) {
            state_ = State::Text;
        } else if (c == '-' && run_ == 3) {
            // "<!--" inside the internal subset
            state_ = State::Comment;
            // The bracket depth is left alone, so the declaration goes on at the same depth after
            // the comment.
            afterInner_ = State::Doctype;
            run_ = 0;
            break;
        } else if (c == '?' && run_ == 1) {
            state_ = State::Pi;
            afterInner_ = State::Doctype;
            run_ = 0;
            break;
        }
        // run_: 1 after "<", 2 after "<!", 3 after "<!-"
        if (!quote_ && c == '<')
            run_ = 1;
        else if (run_ == 1 && c == '!')
            run_ = 2;
        else if (run_ == 2 && c == '-')
            run_ = 3;
        else
            run_ = 0;
        break;
    default: break;
    }
}

void XmlAttributeLimit::refuse(long long line) const
{
    throw AppError("O elemento \"" + name_ + "\" na linha " + std::to_string(line) + " do arquivo XML tem mais de "
                   + std::to_string(kMaxAttributes)
                   + " atributos; um arquivo AUDESP tem poucos atributos por elemento. O arquivo não foi lido.");
}

} // namespace vx
