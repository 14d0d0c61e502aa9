#include "xml/XmlAttributeLimit.h"
#include "core/Errors.h"
#include <algorithm>
#include <cstring>

namespace vx {

namespace {
constexpr size_t kNameShown = 60;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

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
        const unsigned u = width_ == Width::Utf16Le ? first | (second << 8) : (first << 8) | second;
        projected_.push_back(u < 0x80 ? static_cast<char>(u) : 'a');
    };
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
    const char* const end = p + size;
    while (p < end) {
        if (state_ == State::Text) {
            // Text is skipped in bulk: only its line breaks matter.
            const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
            const char* stop = lt ? lt : end;
            line_ += std::count(p, stop, '\n');
            if (!lt)
                return;
            p = lt + 1;
            state_ = State::Open;
            continue;
        }
        const char c = *p++;
        if (c == '\n')
            ++line_;
        switch (state_) {
        case State::Text:
            break;
        case State::Open:
            if (c == '!') {
                state_ = State::Bang;
            } else if (c == '?') {
                state_ = State::Pi;
                afterInner_ = State::Text;
                run_ = 0;
            } else if (c == '/') {
                state_ = State::EndTag;
            } else {
                state_ = State::Name;
                name_.assign(1, c);
                attributes_ = 0;
                quote_ = 0;
                tagLine_ = line_;
            }
            break;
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
            }
            break;
        case State::BangDash:
            state_ = State::Comment;
            afterInner_ = State::Text;
            run_ = 0;
            break;
        case State::Comment:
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
        case State::EndTag:
            if (c == '>')
                state_ = State::Text;
            break;
        case State::Name:
            if (isSpace(c) || c == '/' || c == '>') {
                state_ = c == '>' ? State::Text : State::Attributes;
            } else if (name_.size() < kNameShown) {
                name_.push_back(c);
            }
            break;
        case State::Attributes:
            if (quote_) {
                if (c == quote_)
                    quote_ = 0;
            } else if (c == '"' || c == '\'') {
                quote_ = c;
            } else if (c == '=') {
                if (++attributes_ > kMaxAttributes)
                    refuse();
            } else if (c == '>') {
                state_ = State::Text;
            }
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
                bracketDepth_ = std::max(0, bracketDepth_ - 1);
            } else if (c == '>' && bracketDepth_ == 0) {
                state_ = State::Text;
            } else if (c == '-' && run_ == 3) {
                // "<!--" inside the internal subset
                state_ = State::Comment;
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
        }
    }
}

void XmlAttributeLimit::refuse() const
{
    throw AppError("O elemento \"" + name_ + "\" na linha " + std::to_string(tagLine_) + " do arquivo XML tem mais de "
                   + std::to_string(kMaxAttributes)
                   + " atributos; um arquivo AUDESP tem poucos atributos por elemento. O arquivo não foi lido.");
}

} // namespace vx
