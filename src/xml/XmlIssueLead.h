#pragma once
// The Portuguese sentence that leads the parser's or the schema validator's
// own (English) description of a problem, chosen by the problem's code: the
// clerk reads first what is wrong in the file's terms, then the detail.
#include <string>

namespace vx {

class XmlIssueLead {
public:
    // "Valor fora da lista de valores aceitos pelo esquema XSD do AUDESP.", ...
    static std::string of(int code);
    // The sentence, a line break and the detail.
    static std::string withDetail(int code, const std::string& detail);
};

} // namespace vx
