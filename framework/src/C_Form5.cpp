#include "framework/C_Form5.h"

#include "framework/EnterAsTab.h"
#include "framework/ToolBarBand.h"

#include <ui/Application.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

#include <QAction>

namespace zorva::framework {

TF_Single_Form5::TF_Single_Form5(QWidget* owner, const QString& name) : TF_Global_Form5(owner, name)
{
    setBorderStyle(BorderStyle::Sizeable);
    setBorderIcons(biSystemMenu | biMinimize);
    setKeyPreview(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    B_Sair = toolBar().addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    PopupMenu3 = new ui::PopupMenu(this, QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    PopupMenu3->attachTo(this);

    using ui::Event;
    using ui::NotifyEvent;
    setHandler(QStringLiteral("FormCreate"), NotifyEvent([this](QObject* s) { FormCreate(s); }));
    setHandler(QStringLiteral("FormShow"), NotifyEvent([this](QObject* s) { FormShow(s); }));
    setHandler(QStringLiteral("FormDestroy"), NotifyEvent([this](QObject* s) { FormDestroy(s); }));
    setHandler(QStringLiteral("FormKeyPress"),
               ui::KeyPressEvent([this](QObject* s, QChar& key) { FormKeyPress(s, key); }));
    setHandler(QStringLiteral("B_SairClick"), NotifyEvent([this](QObject* s) { B_SairClick(s); }));
    setHandler(QStringLiteral("Sair1Click"), NotifyEvent([this](QObject* s) { Sair1Click(s); }));

    bind(this, Event::OnCreate, QStringLiteral("FormCreate"));
    bind(this, Event::OnShow, QStringLiteral("FormShow"));
    bind(this, Event::OnKeyPress, QStringLiteral("FormKeyPress"));
    bind(this, Event::OnDestroy, QStringLiteral("FormDestroy"));
    bind(B_Sair, Event::OnClick, QStringLiteral("B_SairClick"));
    bind(Sair1, Event::OnClick, QStringLiteral("Sair1Click"));
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::FormCreate(QObject*)
{
    ui::Application::instance().ProcessMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key)
{
    EnterAsTab(*this, Key);
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    B_Sair->Click();
}

}  // namespace zorva::framework
