/*
 * Builds the help dialog completely in its constructor. Each fixed text becomes a plain-text label
 * at its designed place, then a second pass moves down the labels that would overlap in the font
 * actually used. The close button and the fixed dialog size follow from where that pass ends, so
 * labels must be made and sized first. After construction the dialog only waits to be closed.
 */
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
    // The caption goes through displayText before the label gets it, so the size hint read below
    // measures the text that is really shown.
    auto* label = new QLabel(displayText(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text stops Qt from guessing that a caption is rich text; it is set before the size is
    // measured, because the hint depends on the format.
    label->setTextFormat(Qt::PlainText);
    // The designed sizes fit the designed font; our font may be a little wider,
    // so a label may grow to the right and down but never shrink below them.
    label->move(geometry.topLeft());
    // expandedTo takes the larger width and the larger height separately: a designed 268 x 13 with
    // a hint of 290 x 12 gives 290 x 13.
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
                       QStringLiteral("Para utilizar o \"Verixan\" siga as instruções abaixo:"));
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
    Label7 = makeLabel(
        this, "Label7", QRect(16, 207, 459, 52),
        QStringLiteral("4 - Para imprimir a análise clique no botão \"Imprimir Dados\": na visualização é possível\r"
                       "imprimir ou salvar em PDF. Para levar as linhas a uma planilha (.xlsx ou .csv), clique com o\r"
                       "botão direito sobre a grade e escolha \"Exportar para planilha…\" (ou tecle Ctrl+E)."));
    Label8 = makeLabel(
        this, "Label8", QRect(16, 265, 459, 65),
        QStringLiteral("Janelas da barra de ferramentas:\r"
                       "• \"Contas Contábeis\": compara dois XMLs de balancete de conta contábil do mesmo mês.\r"
                       "• \"Contas Correntes\": compara dois XMLs de conta corrente do mesmo mês.\r"
                       "• \"Conferência\": confere o balancete (conta contábil) com o XML de conta corrente do\r"
                       "   mesmo mês, somando as contas correntes de cada conta contábil."));
    Label9 = makeLabel(
        this, "Label9", QRect(16, 336, 459, 52),
        QStringLiteral("Na parte de baixo da janela escolha \"Mostrar Todos\" ou \"Mostrar apenas registros com\r"
                       "Inconsistências\"; na Conta Contábil, \"Filtra apenas Contas Analiticas\" vale assim que\r"
                       "marcado. Ctrl+F procura uma conta pelo código ou pelo nome (sem diferenciar acentos).\r"
                       "Atalhos dos botões: Alt+I, Alt+A, Alt+S, Alt+L e Alt+P."));

    btnanalise = new QPushButton(QStringLiteral("Fechar"), this);
    btnanalise->setObjectName(QStringLiteral("btnanalise"));
    // The tag value that FocusColour leaves alone.
    btnanalise->setProperty("Tag", 99);
    btnanalise->setCursor(Qt::PointingHandCursor);
    connect(btnanalise, &QPushButton::clicked, this, guardedSlot(this, &TFrmAjuda::btnanaliseClick));

    // The designed places fit the designed font. With a larger font a label
    // keeps its left edge and moves down just enough to clear the one above,
    // and the dialog grows to hold them all.
    int bottom = 0;
    int width = 500;
    // The list must stay in top-to-bottom order, since each label is placed only against the one
    // before it. As designed, Label1 ends at 8 + 13 - 1 = 20, so Label2 may start at 26 and keeps
    // its 35; were Label1 30 high, it would end at 37 and Label2 would move to 43.
    for (QLabel* l : {Label1, Label2, Label3, Label6, Label7, Label8, Label9}) {
        int top = std::max(l->y(), bottom + (bottom ? 6 : 0));
        l->move(l->x(), top);
        bottom = l->geometry().bottom();
        width = std::max(width, l->geometry().right() + 9);
    }
    // With the designed sizes Label9 ends at 336 + 52 - 1 = 387, so the button starts at 396 and
    // the dialog becomes 500 x 431.
    int buttonTop = bottom + 9;
    btnanalise->setGeometry(width - 85, buttonTop, 61, 27);
    setFixedSize(width, std::max(245, buttonTop + 27 + 8));

    // Comes after setFixedSize because rect() must already have the final size. The primary screen
    // is used even when the owner is on another one.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmAjuda::btnanaliseClick()
{
    // Closing a QDialog rejects it, which ends the exec() it was shown with.
    close();
}

} // namespace vx
