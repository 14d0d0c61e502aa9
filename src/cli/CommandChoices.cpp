/*
 * Answers the comparison's questions without waiting for anyone: an override with a question
 * passes its text and a reply to asked(), which writes one line to the error stream and hands the
 * reply back. Only the validation reply varies, set by the constructor's flag.
 */
#include "cli/CommandChoices.h"
#include "cli/ConsoleDialogService.h"
#include "comparison/ComparisonMessages.h"
#include "validation/SchemaCheckMessages.h"

namespace vx {

CommandChoices::CommandChoices(bool validate, QTextStream& err)
    : validate_(validate)
    , err_(err)
{}

bool CommandChoices::asked(const QString& question, bool answer)
{
    err_ << ConsoleDialogService::oneLine(ComparisonMessages::caption(), question) << Qt::endl;
    return answer;
}

bool CommandChoices::startNewComparison()
{
    return asked(ComparisonMessages::newComparisonQuestion(), false);
}

bool CommandChoices::validateFile()
{
    return asked(SchemaCheckMessages::validationQuestion(), validate_);
}

std::optional<QString> CommandChoices::locateSchema(const QString& missing)
{
    // Nobody can pick a file here: the file dialog is cancelled.
    asked(SchemaCheckMessages::locateSchema(missing), false);
    // Both texts are printed, as after a cancelled file dialog; the replies are dropped, and the
    // empty optional tells the caller that no schema was chosen.
    asked(SchemaCheckMessages::noSchemaGiven(), false);
    return std::nullopt;
}

void CommandChoices::collectionFailed(const QString& failure, bool componentMissing)
{
    // The reply is not used: the failure line below is printed whether or not a component is
    // missing.
    if (componentMissing)
        asked(SchemaCheckMessages::downloadQuestion(), false);
    err_ << ConsoleDialogService::oneLine(SchemaCheckMessages::failureCaption(), SchemaCheckMessages::failure(failure))
         << Qt::endl;
}

bool CommandChoices::mergeDespiteMismatch(const QString& question)
{
    return asked(question, false);
}

bool CommandChoices::clearForThirdFile()
{
    // The command line compares two files: there is no third.
    return false;
}

bool CommandChoices::replaceSavedAnalysis(bool notRead)
{
    return asked(ComparisonMessages::replaceQuestion(notRead), false);
}

} // namespace vx
