#include "shell/FrmAjuda.h"
#include "forms/GuardedSlot.h"
#include "dialogs/DialogService.h"
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace vx {

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* label = new QLabel(displayText(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    // The designed sizes fit the designed font; our font may be a little wider,
    // so a label may grow to the right and down but never shrink below them.
    label->move(geometry.topLeft());
    label->resize(geometry.size().expandedTo(label->sizeHint()));
    return label;
}

} // namespace

TFrmAjuda::TFrmAjuda(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Label1 = makeLabel(this, "Label1", QRect(16, 8, 268, 13),
                       QStringLiteral("Para utilizar o \"Duoverix\" siga as instruções abaixo:"));
    Label2 =
        makeLabel(this, "Label2", QRect(16, 35, 368, 78),
                  QStringLiteral("1 - Selecione o 1º arquivo xml e clique no botão \"Inserir Dados\", por exemplo\r"
                                 " Balancete_conta_corrente_fevereiro.xml, enviado e já aceito pelo AUDESP.\r\r"
                                 "2 - Selecione o 2º arquivo xml e clique no botão \"Inserir Dados\", por exemplo\r"
                                 " Balancete_conta_corrente_fevereiro.xml, gerado atualmente pelo gerador \rXML."));
    Label3 =
        makeLabel(this, "Label3", QRect(33, 116, 459, 52),
                  QStringLiteral(
                      "Caso existir diferença entre os valores do 1º XML com os valores do 2º XML, o sistema mostrará\r"
                      "a linha em vermelho e acusará como inconsistência. Assim, o usuário poderá analisar as linhas \r"
                      "que contenham divergências, e poderá ver o que realmente foi alterado e voltar a situação\r"
                      "original."));
    Label6 = makeLabel(this, "Label6", QRect(16, 188, 351, 13),
                       QStringLiteral("3 - Caso queira salvar a análise efetuada clique no botão \"Salvar Dados\";"));

    btnanalise = new QPushButton(QStringLiteral("Fechar"), this);
    btnanalise->setObjectName(QStringLiteral("btnanalise"));
    btnanalise->setProperty("Tag", 99);
    btnanalise->setCursor(Qt::PointingHandCursor);
    connect(btnanalise, &QPushButton::clicked, this, guardedSlot(this, &TFrmAjuda::btnanaliseClick));

    // The designed places fit the designed font. With a larger font a label
    // keeps its left edge and moves down just enough to clear the one above,
    // and the dialog grows to hold them all.
    int bottom = 0;
    int width = 500;
    for (QLabel* l : {Label1, Label2, Label3, Label6}) {
        int top = std::max(l->y(), bottom + (bottom ? 6 : 0));
        l->move(l->x(), top);
        bottom = l->geometry().bottom();
        width = std::max(width, l->geometry().right() + 9);
    }
    int buttonTop = std::max(210, bottom + 9);
    btnanalise->setGeometry(width - 85, buttonTop, 61, 27);
    setFixedSize(width, std::max(245, buttonTop + 27 + 8));

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmAjuda::btnanaliseClick()
{
    close();
}

} // namespace vx
