#pragma once
// TEST DOUBLE of the Firebird client (never shipped): the master interface
// that fb_get_master_interface hands out: statuses, the provider, the
// utilities and the metadata builder.
#include <firebird/Interface.h>

namespace fbdouble {

class DoubleMaster : public Firebird::IMasterImpl<DoubleMaster, Firebird::CheckStatusWrapper> {
public:
    Firebird::IStatus* getStatus() override;
    Firebird::IProvider* getDispatcher() override;
    Firebird::IPluginManager* getPluginManager() override;
    Firebird::ITimerControl* getTimerControl() override;
    Firebird::IDtc* getDtc() override;
    Firebird::IAttachment* registerAttachment(Firebird::IProvider* provider, Firebird::IAttachment* attachment) override;
    Firebird::ITransaction* registerTransaction(Firebird::IAttachment* attachment,
                                                Firebird::ITransaction* transaction) override;
    Firebird::IMetadataBuilder* getMetadataBuilder(Firebird::CheckStatusWrapper* status, unsigned fieldCount) override;
    int serverMode(int mode) override;
    Firebird::IUtil* getUtilInterface() override;
    Firebird::IConfigManager* getConfigManager() override;
    FB_BOOLEAN getProcessExiting() override;
};

// The one master of the process.
DoubleMaster* theMaster();

} // namespace fbdouble
