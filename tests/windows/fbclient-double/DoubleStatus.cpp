// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleStatus.h"

using namespace Firebird;

namespace fbdouble {

namespace {
// The vector must have its end tag, as nothing else stops the loop. For a gds code followed by a
// counted text the result is 2 + 3 = 5.
unsigned vectorLength(const intptr_t* value)
{
    // Up to and without the end tag; a text cluster's argument counts as one item.
    unsigned n = 0;
    while (value[n] != isc_arg_end)
        n += value[n] == isc_arg_cstring ? 3 : 2;
    return n;
}
} // namespace

void DoubleStatus::Vector::assign(unsigned length, const intptr_t* value)
{
    items.clear();
    texts.clear();
    // The length counts single items, not pairs, and an end tag stops the copy earlier. It is
    // tested before value is read, so init() may pass a null pointer with length 0.
    for (unsigned i = 0; i < length && value[i] != isc_arg_end;) {
        const intptr_t tag = value[i];
        switch (tag) {
        case isc_arg_cstring:
            // A counted text need not end in a zero byte, so it is copied by its length and stored
            // as a plain string: three items become two. The pointers in items stay good because a
            // deque does not move its elements when it grows at the end.
            texts.emplace_back(reinterpret_cast<const char*>(value[i + 2]), size_t(value[i + 1]));
            items.push_back(isc_arg_string);
            items.push_back(reinterpret_cast<intptr_t>(texts.back().c_str()));
            i += 3;
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            texts.emplace_back(reinterpret_cast<const char*>(value[i + 1]));
            items.push_back(tag);
            items.push_back(reinterpret_cast<intptr_t>(texts.back().c_str()));
            i += 2;
            break;
        default:
            items.push_back(tag);
            items.push_back(value[i + 1]);
            i += 2;
            break;
        }
    }
    // No error is written as gds code 0 and the end tag, so the getters always return a readable
    // vector. empty() recognises this form.
    if (items.empty()) {
        items.push_back(isc_arg_gds);
        items.push_back(0);
    }
    items.push_back(isc_arg_end);
}

DoubleStatus::DoubleStatus()
{
    init();
}

void DoubleStatus::dispose()
{
    delete this;
}

void DoubleStatus::init()
{
    errors_.assign(0, nullptr);
    warnings_.assign(0, nullptr);
}

unsigned DoubleStatus::getState() const
{
    return (errors_.empty() ? 0u : unsigned(STATE_ERRORS)) | (warnings_.empty() ? 0u : unsigned(STATE_WARNINGS));
}

void DoubleStatus::setErrors2(unsigned length, const intptr_t* value)
{
    errors_.assign(length, value);
}

void DoubleStatus::setWarnings2(unsigned length, const intptr_t* value)
{
    warnings_.assign(length, value);
}

void DoubleStatus::setErrors(const intptr_t* value)
{
    errors_.assign(vectorLength(value), value);
}

void DoubleStatus::setWarnings(const intptr_t* value)
{
    warnings_.assign(vectorLength(value), value);
}

const intptr_t* DoubleStatus::getErrors() const
{
    return errors_.items.data();
}

const intptr_t* DoubleStatus::getWarnings() const
{
    return warnings_.items.data();
}

IStatus* DoubleStatus::clone() const
{
    auto* copy = new DoubleStatus;
    // Going through assign() gives the copy its own texts. Copying the items alone would leave
    // pointers into this object's strings.
    copy->errors_.assign(unsigned(errors_.items.size()), errors_.items.data());
    copy->warnings_.assign(unsigned(warnings_.items.size()), warnings_.items.data());
    return copy;
}

} // namespace fbdouble
