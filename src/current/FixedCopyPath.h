#pragma once
// Where "Salvar Dados" of the current-account window writes its second copy of
// the analysis. On Windows it is the fixed file "c:\COMPARACORRENTEMES.XML";
// elsewhere there is no drive c:, so the place is the setting "CopiaFixaCorrente"
// of section "AUDESP" in VERIXAN.INI (program folder), by default
// "COMPARACORRENTEMES.XML" in the user's home folder.
#include <QString>

namespace vx {

class FixedCopyPath {
public:
    static QString path();
};

} // namespace vx
