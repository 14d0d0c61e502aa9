#pragma once
// The user's locale for dates and times on screen. A machine without any
// locale set (the "C" locale) gets the Brazilian one, the users' own.
#include <QLocale>

namespace vx {

class UserLocale {
public:
    static QLocale get();
};

} // namespace vx
