#pragma once
// A comparison window driven from the command line: it starts on an empty
// comparison table (the saved analysis in the data folder is neither read nor
// changed) and can leave out the schema check of the ledger-account kind.
#include "dialogs/DialogService.h"
#include "ledger/ComparisonWindow.h"
#include <QFileInfo>

namespace vx {

template <class Window>
class CliWindow : public Window {
public:
    bool skipValidation = false;

    void startEmpty()
    {
        this->rebuildComparison();
        this->MES = FileSlot::None;
    }

    bool accepted(int fileNumber) const
    {
        return this->SITUACAO == WalkStatus::Reading && this->MES == FileSlot(fileNumber);
    }

protected:
    bool Valida_xml(const QString& path) override
    {
        // The current-account kind asks whether to validate; the answer given
        // by the command line decides there.
        if (!skipValidation || this->asksValidationConfirmation())
            return Window::Valida_xml(path);
        QFileInfo info(path);
        if (!info.exists() || !info.isFile()) {
            showMessage(QStringLiteral("Arquivo Xml não Encontrado!"), QStringLiteral("Atenção"), MsgIcon::Warning);
            return false;
        }
        this->XMLDoc.setActive(false);
        this->XMLDoc.loadFromFile(path.toStdString());
        return true;
    }
};

} // namespace vx
