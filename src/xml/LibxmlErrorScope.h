#pragma once
// While an object lives, libxml2 errors on this thread that no more specific
// handler takes go to the given function instead of the standard error
// stream; the previous handler is restored on every exit path.
//
// libxml2 (before 2.12) keeps its handlers per thread, made by its first call
// on a thread; when memory runs out right then the thread has none, and any
// call that reports something would crash the program. The scope is made
// first on every thread that uses libxml2, so it stops there instead, with
// "Memória insuficiente para " and `task` ("ler o arquivo XML").
#include <libxml/xmlerror.h>
#include <string_view>

namespace vx {

class LibxmlErrorScope {
public:
    LibxmlErrorScope(void* context, xmlStructuredErrorFunc handler, std::string_view task);
    ~LibxmlErrorScope();
    LibxmlErrorScope(const LibxmlErrorScope&) = delete;
    LibxmlErrorScope& operator=(const LibxmlErrorScope&) = delete;

private:
    xmlStructuredErrorFunc oldHandler_ = nullptr;
    void* oldContext_ = nullptr;
};

} // namespace vx
