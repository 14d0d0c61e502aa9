/*
 * Appends one Ok-only box per call, so the order of calls is the display order.
 */
#include "errors/ErrorResponse.h"

namespace vx {

void ErrorResponse::show(const QString& text, MsgIcon icon, const QString& caption)
{
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    r.buttons = MsgButtons::Ok;
    r.defaultAnswer = MsgAnswer::Ok;
    boxes.push_back(r);
}

} // namespace vx
