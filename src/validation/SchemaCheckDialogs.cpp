/*
 * Puts the check's questions to the user as message boxes and an open-file dialog, and hands the
 * answers back as plain values. The Yes/No questions share one helper, which defaults to No, and
 * the plain notices share another; the wording comes from SchemaCheckMessages. The only state kept
 * is the file filter, set just while the open-file dialog runs.
 */
#include "validation/SchemaCheckDialogs.h"
#include "dialogs/DialogService.h"
#include "validation/DownloadAddress.h"
#include "validation/SchemaCheckMessages.h"

namespace vx {

namespace {
void warn(const QString& text)
{
    MessageBoxRequest r;
    r.text = text;
    r.icon = MsgIcon::Warning;
    dialogs().message(r);
}

bool askedYes(const QString& question)
{
    MessageBoxRequest q;
    q.text = question;
    q.buttons = MsgButtons::YesNo;
    q.defaultAnswer = MsgAnswer::No;
    return dialogs().message(q) == MsgAnswer::Yes;
}
} // namespace

bool SchemaCheckDialogs::validateFile()
{
    return askedYes(SchemaCheckMessages::validationQuestion());
}

std::optional<QString> SchemaCheckDialogs::locateSchema(const QString& missing)
{
    warn(SchemaCheckMessages::locateSchema(missing));
    std::optional<QString> chosen;
    {
        // Clears the filter when the block ends, also if openFile throws, so it is already empty
        // when the notice below is shown.
        struct FilterReset {
            QString& f;
            ~FilterReset() { f.clear(); }
        } reset{filter_};
        filter_ = QStringLiteral("*.XSD");
        chosen = dialogs().openFile(filter_, QString());
    }
    // An empty path counts as no choice, just like nullopt.
    if (chosen && !chosen->isEmpty())
        return chosen;
    // A file that passes must not be taken as checked against the schema.
    warn(SchemaCheckMessages::noSchemaGiven());
    return std::nullopt;
}

void SchemaCheckDialogs::collectionFailed(const QString& failure, bool componentMissing)
{
    // The download is offered only when the component is missing; whatever the answer, the failure
    // box follows.
    if (componentMissing && askedYes(SchemaCheckMessages::downloadQuestion())) {
        const QString address = DownloadAddress::configured();
        if (DownloadAddress::isWebAddress(address))
            dialogs().openUrl(address);
        else
            warn(SchemaCheckMessages::notAWebAddress(address));
    }
    MessageBoxRequest r;
    r.text = SchemaCheckMessages::failure(failure);
    r.caption = SchemaCheckMessages::failureCaption();
    r.applicationStyle = true;
    dialogs().message(r);
}

} // namespace vx
