#include "xml/LibxmlErrorScope.h"
#include "core/OutOfMemory.h"
#include <libxml/globals.h>
#include <libxml/threads.h>

namespace vx {

namespace {
std::string_view requireThreadState(std::string_view task)
{
#if LIBXML_VERSION < 21200
    if (!xmlIsMainThread() && !xmlGetGlobalState())
        throw OutOfMemory(task);
#endif
    return task;
}
} // namespace

LibxmlErrorScope::LibxmlErrorScope(void* context, xmlStructuredErrorFunc handler, std::string_view task)
    : oldHandler_((requireThreadState(task), xmlStructuredError))
    , oldContext_(xmlStructuredErrorContext)
{
    xmlSetStructuredErrorFunc(context, handler);
}

LibxmlErrorScope::~LibxmlErrorScope()
{
    xmlSetStructuredErrorFunc(oldContext_, oldHandler_);
}

} // namespace vx
