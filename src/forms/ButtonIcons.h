#pragma once
// The pictures of the comparison windows' buttons, drawn with simple shapes so
// that they look the same on every system and need no image files.
#include <QIcon>

namespace vx {

class ButtonIcons {
public:
    static QIcon insert();  // "Inserir Dados": a document with a green plus
    static QIcon analyse(); // "Analisar Dados": a magnifying glass
    static QIcon save();    // "Salvar Dados": a diskette
    static QIcon clear();   // "Limpar Dados": a red cross
    static QIcon print();   // "Imprimir Dados": a printer
    static QIcon browse();  // browse button of the file box: an open folder
};

} // namespace vx
