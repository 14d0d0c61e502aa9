#pragma once
// While an object lives, libxml2 errors on this thread that no more specific
// handler takes go to the given function instead of the standard error
// stream; the previous handler is restored on every exit path.
#include <libxml/xmlerror.h>

namespace vx {

class LibxmlErrorScope {
public:
    LibxmlErrorScope(void* context, xmlStructuredErrorFunc handler);
    ~LibxmlErrorScope();
    LibxmlErrorScope(const LibxmlErrorScope&) = delete;
    LibxmlErrorScope& operator=(const LibxmlErrorScope&) = delete;

private:
    xmlStructuredErrorFunc oldHandler_;
    void* oldContext_;
};

} // namespace vx
