/*
 * Swaps libxml2's structured error handler and its context on construction and puts both back on
 * destruction, so nested scopes must end in reverse order of creation.
 */
#include "xml/LibxmlErrorScope.h"
#include "core/OutOfMemory.h"
#include <libxml/globals.h>
#include <libxml/threads.h>

namespace vx {

LibxmlErrorScope::LibxmlErrorScope(void* context, xmlStructuredErrorFunc handler, std::string_view task)
{
#if LIBXML_VERSION < 21200
    if (!xmlIsMainThread() && !xmlGetGlobalState())
        throw OutOfMemory(task);
#else
    (void)task;
#endif
    oldHandler_ = xmlStructuredError;
    oldContext_ = xmlStructuredErrorContext;
    xmlSetStructuredErrorFunc(context, handler);
}

LibxmlErrorScope::~LibxmlErrorScope()
{
    xmlSetStructuredErrorFunc(oldContext_, oldHandler_);
}

} // namespace vx
