/*
 * Turns message boxes into single lines on a text stream, with an answer given at once.
 */
#include "cli/ConsoleDialogService.h"

namespace vx {

ConsoleDialogService::ConsoleDialogService(QTextStream& err)
    : err_(err)
{}

QString ConsoleDialogService::oneLine(const QString& caption, const QString& text)
{
    QString line = text;
    // The pair is replaced first so that "a\r\nb" gives one space; replacing the characters singly
    // would give two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return caption + QStringLiteral(": ") + line;
}

MsgAnswer ConsoleDialogService::message(const MessageBoxRequest& request)
{
    err_ << oneLine(request.caption, request.text) << Qt::endl;
    return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : request.defaultAnswer;
}

} // namespace vx
