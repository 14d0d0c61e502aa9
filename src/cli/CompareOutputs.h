#pragma once
// What a command-line run leaves behind once its window has compared or
// checked the files, as the options ask: the display choice, the saved
// table, the spreadsheets of the rows shown and the PDF report.
#include "cli/CompareOptions.h"
#include <functional>

namespace vx {

class ComparisonSession;

class CompareOutputs {
public:
    // `writePdf` draws the window's own report into the file it is given.
    static void write(ComparisonSession& window, const CompareOptions& options,
                      const std::function<void(const QString& pdf)>& writePdf);
};

} // namespace vx
