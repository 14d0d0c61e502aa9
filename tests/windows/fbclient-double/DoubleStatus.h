#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the status object the
// double's master hands out. It keeps its own copy of every text of the
// vectors it is given, as the real client's does.
#include <firebird/Interface.h>
#include <deque>
#include <string>
#include <vector>

namespace fbdouble {

class DoubleStatus : public Firebird::IStatusImpl<DoubleStatus, Firebird::CheckStatusWrapper> {
public:
    DoubleStatus();

    void dispose() override;
    void init() override;
    unsigned getState() const override;
    void setErrors2(unsigned length, const intptr_t* value) override;
    void setWarnings2(unsigned length, const intptr_t* value) override;
    void setErrors(const intptr_t* value) override;
    void setWarnings(const intptr_t* value) override;
    const intptr_t* getErrors() const override;
    const intptr_t* getWarnings() const override;
    Firebird::IStatus* clone() const override;

private:
    struct Vector {
        std::vector<intptr_t> items;
        std::deque<std::string> texts;
        void assign(unsigned length, const intptr_t* value);
        bool empty() const { return items.size() <= 3 && (items.size() < 2 || items[1] == 0); }
    };
    Vector errors_;
    Vector warnings_;
};

} // namespace fbdouble
