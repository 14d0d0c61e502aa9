#pragma once
// The comparison's questions answered by the command line: whether to
// validate a current-account file comes from --sem-validacao, every other
// question keeps the answer a window preselects (no; no schema file is
// located). Each question, and what the window tells after its answer, is
// printed on standard error as its message box would be shown.
#include "comparison/ComparisonChoices.h"
#include <QTextStream>

namespace vx {

class CommandChoices : public ComparisonChoices {
public:
    CommandChoices(bool validate, QTextStream& err);

    bool startNewComparison() override;
    bool validateFile() override;
    std::optional<QString> locateSchema(const QString& missing) override;
    void collectionFailed(const QString& failure, bool componentMissing) override;
    bool mergeDespiteMismatch(const QString& question) override;
    bool clearForThirdFile() override;
    bool replaceSavedAnalysis(bool notRead) override;

private:
    // Prints the question and answers `answer`.
    bool asked(const QString& question, bool answer);

    bool validate_;
    QTextStream& err_;
};

} // namespace vx
