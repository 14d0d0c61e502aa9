// TEST DOUBLE of the Firebird client (never shipped).
#include "DoubleFaults.h"
#include <cstdlib>
#include <mutex>

namespace fbdouble {

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return s;
}

struct Plan {
    std::string step; // "ATTACH" or the text of the query
    long which = 1;
    long seen = 0;
    bool spent = false;
};

std::mutex planMutex;

// Reads the environment once, on first use; later changes to the variable have no effect.
Plan& plan()
{
    static Plan p = [] {
        Plan made;
        const char* value = std::getenv("FBCLIENT_DOUBLE_LOSE_CONNECTION");
        if (!value || !*value) {
            // With no step asked for, the fault counts as already used, so fires() stays false.
            made.spent = true;
            return made;
        }
        std::string step = value;
        // "CADCLI:3" becomes step "CADCLI" and run 3. If no positive number follows the last
        // colon, the whole value stays the step.
        const size_t colon = step.rfind(':');
        if (colon != std::string::npos && colon + 1 < step.size()) {
            char* end = nullptr;
            const long n = std::strtol(step.c_str() + colon + 1, &end, 10);
            if (end && *end == '\0' && n > 0) {
                made.which = n;
                step.resize(colon);
            }
        }
        made.step = upper(step);
        return made;
    }();
    return p;
}

// Changes the shared plan, so the caller must hold planMutex. Only matching steps are counted:
// with `which` at 3, two matches pass and the third fires.
bool fires(bool matches)
{
    Plan& p = plan();
    if (p.spent || !matches)
        return false;
    if (++p.seen < p.which)
        return false;
    p.spent = true;
    return true;
}

} // namespace

bool DoubleFaults::attachFails()
{
    std::lock_guard<std::mutex> hold(planMutex);
    return fires(plan().step == "ATTACH");
}

bool DoubleFaults::runFails(const std::string& sql)
{
    std::lock_guard<std::mutex> hold(planMutex);
    const Plan& p = plan();
    return fires(p.step != "ATTACH" && upper(sql).find(p.step) != std::string::npos);
}

} // namespace fbdouble
