#include "xml/LibxmlErrorScope.h"
#include <libxml/globals.h>

namespace vx {

LibxmlErrorScope::LibxmlErrorScope(void* context, xmlStructuredErrorFunc handler)
    : oldHandler_(xmlStructuredError)
    , oldContext_(xmlStructuredErrorContext)
{
    xmlSetStructuredErrorFunc(context, handler);
}

LibxmlErrorScope::~LibxmlErrorScope()
{
    xmlSetStructuredErrorFunc(oldContext_, oldHandler_);
}

} // namespace vx
