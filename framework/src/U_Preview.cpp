#include "framework/U_Preview.h"

#include "framework/NumEdit.h"

#include <report/PageThumbnails.h>
#include <report/PageViewer.h>
#include <report/Report.h>
#include <report/TextFinder.h>
#include <ui/Application.h>
#include <ui/DesignFont.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace zorva::framework {

TF_Preview* F_Preview = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A panel with a lowered inner bevel.
QFrame* loweredPanel(QWidget* parent, const QString& name, int width, int height)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedSize(width, height);
    return panel;
}

QLabel* navyLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    setTextColor(label, QPalette::WindowText, kNavy);
    return label;
}

// The column of a lowered panel: its title line, then the controls added to it.
QVBoxLayout* titledColumn(QFrame* panel, QLabel* title)
{
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 1, 2, 2);
    column->setSpacing(1);
    column->addWidget(title);
    return column;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* owner) : Form(owner, QStringLiteral("F_Preview"))
{
    setCaption(QStringLiteral("Visualização"));
    setFont(ui::designFont());
    setClientSize(979, 692);
    // Centred for when the user restores the maximised window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowState(Qt::WindowMaximized);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(ToolBar1);
    auto* edge = new QFrame(this);
    edge->setFrameShape(QFrame::HLine);
    edge->setFrameShadow(QFrame::Sunken);
    layout->addWidget(edge);

    ppViewer1 = new report::PageViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setBackgroundColor(palette().color(QPalette::Dark));
    ppViewer1->setPageColor(palette().color(QPalette::Base));
    ppViewer1->setDeadSpace(30);
    ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);
    Miniaturas = new report::PageThumbnails(*ppViewer1, this);
    Miniaturas->setObjectName(QStringLiteral("Miniaturas"));
    Miniaturas->setVisible(false);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(Miniaturas);
    body->addWidget(ppViewer1, 1);
    layout->addLayout(body, 1);
    buildFindBar();
    layout->addWidget(P_Procura);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(2, 0, 2, 0);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(ui::designFont(8, true));
    status->addWidget(L_Status);
    layout->addWidget(Panel1);

    buildMenu();
    registerHandlers();
    bindFindBar();
}

TF_Preview::~TF_Preview()
{
    if (F_Preview == this)
        F_Preview = nullptr;
}

void TF_Preview::buildToolBar()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(54);  // and the edge line below: 55
    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(0);
    const QFont buttonFont = ui::designFont(8, true);
    auto addButton = [&](const QString& name, const QString& caption, const QString& hint, const QString& glyph) {
        auto* button = new ui::SpeedButton(ToolBar1, name);
        button->setCaption(caption);
        button->setHint(hint);
        button->setThemeGlyph(glyph);
        button->setFixedSize(65, 50);
        button->setFont(buttonFont);
        setTextColor(button, QPalette::ButtonText, kNavy);
        row->addWidget(button);
        return button;
    };
    B_Sair = addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                       QStringLiteral("application-exit"));
    B_Imprime = addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                          QStringLiteral("Imprimir o relatório"), QStringLiteral("document-print"));
    B_ExportaPdf = addButton(QStringLiteral("B_ExportaPdf"), QStringLiteral("P&DF"),
                             QStringLiteral("Exportar o relatório em PDF"), QStringLiteral("document-save-as"));
    B_ExportaExcel = addButton(QStringLiteral("B_ExportaExcel"), QStringLiteral("E&xcel"),
                               QStringLiteral("Exportar as linhas do relatório em planilha .xlsx"),
                               QStringLiteral("document-save-as"));
    B_ExportaPdf->setEnabled(false);
    B_ExportaExcel->setEnabled(false);
    ToolButton7 = new QFrame(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFixedWidth(8);
    row->addWidget(ToolButton7);

    Panel4 = new QWidget(ToolBar1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* boxes = new QHBoxLayout(Panel4);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(2);
    buildPagingBox();
    buildZoomBox();
    boxes->addWidget(Panel2);
    boxes->addWidget(Panel3);
    row->addWidget(Panel4);
    B_Procura = addButton(QStringLiteral("B_Procura"), QStringLiteral("&Procurar"),
                          QStringLiteral("Procurar um texto no relatório (Ctrl+F)"), QStringLiteral("edit-find"));
    B_Miniaturas =
        addButton(QStringLiteral("B_Miniaturas"), QStringLiteral("Miniat&uras"),
                  QStringLiteral("Mostrar ou esconder as miniaturas das páginas"), QStringLiteral("view-list-icons"));
    B_Miniaturas->setCheckable(true);
    row->addStretch(1);
}

void TF_Preview::buildPagingBox()
{
    Panel2 = loweredPanel(Panel4, QStringLiteral("Panel2"), 155, 49);
    Label2 = navyLabel(Panel2, QStringLiteral("Label2"), QStringLiteral("Paginação"));
    QVBoxLayout* column = titledColumn(Panel2, Label2);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    column->addLayout(row);

    auto addButton = [&](const QString& name, const QString& hint, QStyle::StandardPixmap glyph,
                         const QString& themeGlyph) {
        auto* button = new ui::SpeedButton(Panel2, name);
        button->setHint(hint);
        if (!button->setThemeGlyph(themeGlyph))
            button->setGlyph(style()->standardIcon(glyph));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedSize(25, 25);
        row->addWidget(button);
        return button;
    };
    SpeedButton3 = addButton(QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"),
                             QStyle::SP_MediaSkipBackward, QStringLiteral("go-first"));
    SpeedButton4 = addButton(QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"),
                             QStyle::SP_MediaSeekBackward, QStringLiteral("go-previous"));
    NumEdit1 = new TNumEdit(Panel2, QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedSize(34, 24);
    NumEdit1->setAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setFont(ui::designFont(10, true));
    NumEdit1->setValue(1);
    row->addWidget(NumEdit1);
    SpeedButton5 = addButton(QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"),
                             QStyle::SP_MediaSeekForward, QStringLiteral("go-next"));
    SpeedButton6 = addButton(QStringLiteral("SpeedButton6"), QStringLiteral("Última página"),
                             QStyle::SP_MediaSkipForward, QStringLiteral("go-last"));
}

void TF_Preview::buildZoomBox()
{
    Panel3 = loweredPanel(Panel4, QStringLiteral("Panel3"), 138, 49);
    Label3 = navyLabel(Panel3, QStringLiteral("Label3"), QStringLiteral("Zoom"));
    QVBoxLayout* column = titledColumn(Panel3, Label3);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setFixedWidth(124);
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    column->addWidget(AdrockComboBox1, 0, Qt::AlignHCenter);
}

void TF_Preview::buildMenu()
{
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                                   QKeySequence(QStringLiteral("Ctrl+P")));
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    Irparapgina1 = PopupMenu1->addItem(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                                       QKeySequence(QStringLiteral("Ctrl+G")));
    Zoom1 =
        PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(QStringLiteral("Ctrl+Z")));
    Procurar1 = PopupMenu1->addItem(QStringLiteral("Procurar1"), QStringLiteral("Procurar ..."),
                                    QKeySequence(QStringLiteral("Ctrl+F")));
    Miniaturas1 = PopupMenu1->addItem(QStringLiteral("Miniaturas1"), QStringLiteral("Miniaturas"));
    N3 = PopupMenu1->addSeparatorItem(QStringLiteral("N3"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu1->attachTo(this);
}

void TF_Preview::registerHandlers()
{
    using ui::Event;
    using ui::KeyEvent;
    using ui::NotifyEvent;
    const std::pair<const char*, void (TF_Preview::*)(QObject*)> notifyHandlers[] = {
        {"FormShow", &TF_Preview::FormShow},
        {"B_ImprimeClick", &TF_Preview::B_ImprimeClick},
        {"B_SairClick", &TF_Preview::B_SairClick},
        {"SpeedButton1Click", &TF_Preview::SpeedButton1Click},
        {"SpeedButton2Click", &TF_Preview::SpeedButton2Click},
        {"SpeedButton3Click", &TF_Preview::SpeedButton3Click},
        {"SpeedButton4Click", &TF_Preview::SpeedButton4Click},
        {"SpeedButton5Click", &TF_Preview::SpeedButton5Click},
        {"SpeedButton6Click", &TF_Preview::SpeedButton6Click},
        {"NumEdit1Enter", &TF_Preview::NumEdit1Enter},
        {"NumEdit1Exit", &TF_Preview::NumEdit1Exit},
        {"AdrockComboBox1Change", &TF_Preview::AdrockComboBox1Change},
        {"ppViewer1PageChange", &TF_Preview::ppViewer1PageChange},
        {"ppViewer1StatusChange", &TF_Preview::ppViewer1StatusChange},
        {"Imprime1Click", &TF_Preview::Imprime1Click},
        {"Irparapgina1Click", &TF_Preview::Irparapgina1Click},
        {"Zoom1Click", &TF_Preview::Zoom1Click},
        {"Sair1Click", &TF_Preview::Sair1Click},
        {"B_ProcuraClick", &TF_Preview::B_ProcuraClick},
        {"B_ProcuraProximaClick", &TF_Preview::B_ProcuraProximaClick},
        {"B_ProcuraAnteriorClick", &TF_Preview::B_ProcuraAnteriorClick},
        {"B_ProcuraFecharClick", &TF_Preview::B_ProcuraFecharClick},
        {"E_ProcuraChange", &TF_Preview::E_ProcuraChange},
        {"B_MiniaturasClick", &TF_Preview::B_MiniaturasClick},
        {"B_ExportaPdfClick", &TF_Preview::B_ExportaPdfClick},
        {"B_ExportaExcelClick", &TF_Preview::B_ExportaExcelClick},
    };
    for (const auto& [name, method] : notifyHandlers)
        setHandler(QString::fromLatin1(name), NotifyEvent([this, method = method](QObject* s) { (this->*method)(s); }));
    setHandler(QStringLiteral("NumEdit1KeyDown"),
               KeyEvent([this](QObject* s, int& key, Qt::KeyboardModifiers shift) { NumEdit1KeyDown(s, key, shift); }));

    bind(this, Event::OnShow, QStringLiteral("FormShow"));
    bind(B_Sair, Event::OnClick, QStringLiteral("B_SairClick"));
    bind(B_Imprime, Event::OnClick, QStringLiteral("B_ImprimeClick"));
    bind(SpeedButton3, Event::OnClick, QStringLiteral("SpeedButton3Click"));
    bind(SpeedButton4, Event::OnClick, QStringLiteral("SpeedButton4Click"));
    bind(SpeedButton5, Event::OnClick, QStringLiteral("SpeedButton5Click"));
    bind(SpeedButton6, Event::OnClick, QStringLiteral("SpeedButton6Click"));
    bind(NumEdit1, Event::OnEnter, QStringLiteral("NumEdit1Enter"));
    bind(NumEdit1, Event::OnExit, QStringLiteral("NumEdit1Exit"));
    bind(NumEdit1, Event::OnKeyDown, QStringLiteral("NumEdit1KeyDown"));
    bind(AdrockComboBox1, Event::OnChange, QStringLiteral("AdrockComboBox1Change"));
    bind(Imprime1, Event::OnClick, QStringLiteral("Imprime1Click"));
    bind(Irparapgina1, Event::OnClick, QStringLiteral("Irparapgina1Click"));
    bind(Zoom1, Event::OnClick, QStringLiteral("Zoom1Click"));
    bind(Sair1, Event::OnClick, QStringLiteral("Sair1Click"));
    connect(ppViewer1, &report::PageViewer::pageChanged, this,
            [this] { notify(QStringLiteral("ppViewer1PageChange")); });
    connect(ppViewer1, &report::PageViewer::statusChanged, this,
            [this] { notify(QStringLiteral("ppViewer1StatusChange")); });
}

void TF_Preview::notify(const QString& handler)
{
    ui::Application::instance().Dispatch(ppViewer1, [this, &handler] {
        if (const ui::NotifyEvent run = notifyHandler(handler))
            run(ppViewer1);
    });
}

void TF_Preview::Execute(report::Report& report)
{
    ppViewer1->setDocument(report.generate());
    m_find->setWord(E_Procura->text());
    ShowModal();
}

void TF_Preview::FormShow(QObject*)
{
    Executed = false;
    // The viewer starts at page width from its own setting; the list only shows it.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    showRememberedThumbnails();
}

void TF_Preview::B_ImprimeClick(QObject*)
{
    ppViewer1->print();
}

void TF_Preview::B_SairClick(QObject*)
{
    Close();
}

void TF_Preview::SpeedButton1Click(QObject*)
{
    ppViewer1->print();
}

void TF_Preview::SpeedButton2Click(QObject*)
{
    Close();
}

void TF_Preview::SpeedButton3Click(QObject*)
{
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject*)
{
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject*)
{
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject*)
{
    ppViewer1->lastPage();
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    L_Status->setText(ppViewer1->statusText());
}

void TF_Preview::Imprime1Click(QObject*)
{
    B_Imprime->Click();
}

void TF_Preview::Irparapgina1Click(QObject*)
{
    setActiveControl(NumEdit1);
}

void TF_Preview::Zoom1Click(QObject*)
{
    setActiveControl(AdrockComboBox1);
}

void TF_Preview::Sair1Click(QObject*)
{
    B_Sair->Click();
}

}  // namespace zorva::framework
