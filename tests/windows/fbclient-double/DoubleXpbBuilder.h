/*
 * Collects tagged items in a list and writes them out as one parameter block when the buffer is
 * asked for. The inserting methods append an item and move a single cursor to it; the moving and
 * finding methods shift that cursor, and the getters read the item under it. The kind given at
 * construction matters only when the block is written. Since the object deletes itself in
 * dispose(), it must be made with new and not used afterwards.
 */
#pragma once
// TEST DOUBLE of the Firebird client (never shipped): builds the parameter
// blocks the program hands to attach and to start a transaction (DPB, TPB):
// a version byte, then each item as its tag, and for a DPB its length and
// data.
#include <firebird/Interface.h>
#include <string>
#include <vector>

namespace fbdouble {

class DoubleXpbBuilder : public Firebird::IXpbBuilderImpl<DoubleXpbBuilder, Firebird::CheckStatusWrapper> {
public:
    explicit DoubleXpbBuilder(unsigned kind);

    void dispose() override;
    void clear(Firebird::CheckStatusWrapper* status) override;
    void removeCurrent(Firebird::CheckStatusWrapper* status) override;
    void insertInt(Firebird::CheckStatusWrapper* status, unsigned char tag, int value) override;
    void insertBigInt(Firebird::CheckStatusWrapper* status, unsigned char tag, ISC_INT64 value) override;
    void insertBytes(Firebird::CheckStatusWrapper* status, unsigned char tag, const void* bytes,
                     unsigned length) override;
    void insertString(Firebird::CheckStatusWrapper* status, unsigned char tag, const char* str) override;
    void insertTag(Firebird::CheckStatusWrapper* status, unsigned char tag) override;
    FB_BOOLEAN isEof(Firebird::CheckStatusWrapper* status) override;
    void moveNext(Firebird::CheckStatusWrapper* status) override;
    void rewind(Firebird::CheckStatusWrapper* status) override;
    FB_BOOLEAN findFirst(Firebird::CheckStatusWrapper* status, unsigned char tag) override;
    FB_BOOLEAN findNext(Firebird::CheckStatusWrapper* status) override;
    unsigned char getTag(Firebird::CheckStatusWrapper* status) override;
    unsigned getLength(Firebird::CheckStatusWrapper* status) override;
    int getInt(Firebird::CheckStatusWrapper* status) override;
    ISC_INT64 getBigInt(Firebird::CheckStatusWrapper* status) override;
    const char* getString(Firebird::CheckStatusWrapper* status) override;
    const unsigned char* getBytes(Firebird::CheckStatusWrapper* status) override;
    unsigned getBufferLength(Firebird::CheckStatusWrapper* status) override;
    const unsigned char* getBuffer(Firebird::CheckStatusWrapper* status) override;

private:
    // The data is held as raw bytes, with numbers already in the byte order of the block.
    struct Item {
        unsigned char tag;
        std::string data;
    };
    void add(unsigned char tag, std::string data);
    const Item* current(Firebird::CheckStatusWrapper* status);

    unsigned kind_;
    std::vector<Item> items_;
    // Index of the current item; a value equal to items_.size() means the end, which is also the
    // state of an empty builder.
    size_t at_ = 0;
    unsigned char findTag_ = 0;
    // Owns the bytes getBuffer returns, so they are still there after the call; each call fills it
    // anew.
    std::string buffer_;
};

} // namespace fbdouble
