#include "ledger/ContabilReader.h"
#include "dialogs/DialogService.h"
#include "ledger/TFrmContabil.h"
#include "xml/TextRules.h"
#include "xml/XmlNode.h"

namespace vx {

namespace {
// Records read between two refreshes of the wait dialog.
constexpr unsigned long kRecordsPerRefresh = 4096;
} // namespace

ContabilReader::ContabilReader(TFrmContabil& window)
    : AudespFileWalk(window, true)
    , w_(window)
    , records_(window.CdsArq1, window.GRAVAR)
{}

void ContabilReader::Carregar()
{
    w_.readDocument(*this, TFrmContabil::arquivoFields());
}

bool ContabilReader::isAcceptedRoot(const std::string& upper) const
{
    return acceptedRoot(upper);
}

bool ContabilReader::acceptedRoot(const std::string& upper)
{
    return upper == "BALANCETECONTABILGERAL" || upper == "BALANCETECONTABILGERAL_13"
        || upper == "BALANCETECONTABILGERAL_14";
}

QString ContabilReader::wrongKindMessage() const
{
    return kindMessage();
}

QString ContabilReader::kindMessage()
{
    // Names the first month whichever file is refused.
    return QStringLiteral("Arquivo XML referente ao ") + QStringLiteral("1")
        + QStringLiteral("º Mês não é de Contas Contábeis!!!");
}

bool ContabilReader::isRecordParent(std::string_view name) const
{
    return recordParent(name);
}

bool ContabilReader::recordParent(std::string_view name)
{
    return TextRules::isUpper(name, "MOVIMENTOMENSAL");
}

void ContabilReader::readRecord(const XmlNode& node)
{
    // Repainting the wait dialog for every record of a large file costs more
    // than reading the record; once in a few thousand rows keeps it alive.
    if (records_.opensRow() && recordsOpened_++ % kRecordsPerRefresh == 0) {
        dialogs().waitCaption(QStringLiteral("Movimento Mensal..."));
        dialogs().processMessages();
    }
    records_.readRecord(node);
}

} // namespace vx
