#pragma once
// A comparison window driven from the command line: it starts on an empty
// comparison table (the saved analysis in the data folder is neither read nor
// changed) and can leave out the schema check of the ledger-account kind.
#include "dialogs/DialogService.h"
#include "comparison/ComparisonWindow.h"
#include "validation/SchemaCheck.h"
#include <QFileInfo>

namespace vx {

template <class Window>
class CliWindow : public Window {
public:
    explicit CliWindow(TDM* dataModule)
        : Window(dataModule)
    {}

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
        if (!skipValidation)
            return schemaWithoutAsking(path) && Window::Valida_xml(path);
        if (this->asksValidationConfirmation())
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

private:
    // Nobody can locate a schema for the command line: a file whose schema
    // cannot be found without asking would pass having been checked only for
    // being well-formed. It is refused, saying why, before its check.
    bool schemaWithoutAsking(const QString& path)
    {
        using State = SchemaCheck::SchemaLookup::State;
        const SchemaCheck::SchemaLookup schema = SchemaCheck::lookUpSchema(path, this->schemaPlace());
        QString why;
        if (schema.state == State::NoReference)
            why = QStringLiteral("o arquivo não indica o seu esquema XSD (DOCTYPE, xsi:schemaLocation ou "
                                 "xsi:noNamespaceSchemaLocation)");
        else if (schema.state == State::Missing)
            why = QStringLiteral("o esquema XSD \"%1\" não foi encontrado (verifique a pasta XSDOFICIAL do "
                                 "AUDESP.INI)")
                      .arg(schema.missing);
        else
            return true; // found, or a problem the check itself reports
        showMessage(QStringLiteral("O arquivo %1 não foi validado: %2. Use --sem-validacao para compará-lo sem "
                                   "a validação.")
                        .arg(path, why),
                    QStringLiteral("Atenção"), MsgIcon::Warning);
        return false;
    }
};

} // namespace vx
