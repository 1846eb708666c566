// The preview's page-number field, its keyboard scrolling and the zoom list.
#include "framework/U_Preview.h"

#include "framework/NumEdit.h"

#include <db/DisplayFormat.h>
#include <report/PageViewer.h>

#include <QComboBox>

#include <optional>
#include <stdexcept>

namespace zorva::framework {
namespace {

// One Page Up or Page Down scrolls this many increments.
constexpr int kPageSteps = 10;

// Reads a whole 32-bit number as the run time does, failing as its conversion does.
int toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.trimmed() != text)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

struct ZoomItem {
    const char* text;
    std::optional<report::ZoomSetting> setting;  // else the percentage
    int percentage;
};

const ZoomItem kZoomItems[] = {
    {"Largura da Página", report::ZoomSetting::PageWidth, 0},
    {"Página Inteira", report::ZoomSetting::WholePage, 0},
    {"Tamanho Normal", std::nullopt, 100},
    {"10%", std::nullopt, 10},
    {"25%", std::nullopt, 25},
    {"50%", std::nullopt, 50},
    {"75%", std::nullopt, 75},
    {"100%", std::nullopt, 100},
    {"150%", std::nullopt, 150},
};

}  // namespace

void TF_Preview::NumEdit1Enter(QObject*)
{
    // Generating the whole report once per showing makes the page count final. It runs in
    // slices between events, so the window answers while the rest of the report comes.
    if (Executed)
        return;
    ppViewer1->generateInSlices();
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    ppViewer1->gotoPage(toInteger(db::FormatGeneral(NumEdit1->Value())));
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // The shift state as a whole: Ctrl+End is Ctrl alone, Shift+Ctrl+End is not.
    const bool ctrlAlone = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    report::ViewerScrollBar vertical = ppViewer1->verticalScroll();
    report::ViewerScrollBar horizontal = ppViewer1->horizontalScroll();
    auto bottom = [this] {
        const report::ViewerScrollBar bar = ppViewer1->verticalScroll();
        return bar.range() - bar.clientSize();
    };
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        if (vertical.position() != 0) {
            vertical.setPosition(vertical.position() - kPageSteps * vertical.increment());
        } else {
            ppViewer1->priorPage();
            ppViewer1->verticalScroll().setPosition(bottom());
        }
        break;
    case Qt::Key_PageDown:
        if (vertical.position() != bottom()) {
            vertical.setPosition(vertical.position() + kPageSteps * vertical.increment());
        } else {
            ppViewer1->nextPage();
            ppViewer1->verticalScroll().setPosition(0);
        }
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            vertical.setPosition(bottom());
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            vertical.setPosition(0);
        break;
    case Qt::Key_Left:
        horizontal.setPosition(horizontal.position() - horizontal.increment());
        break;
    case Qt::Key_Right:
        horizontal.setPosition(horizontal.position() + horizontal.increment());
        break;
    case Qt::Key_Up:
        vertical.setPosition(vertical.position() - vertical.increment());
        break;
    case Qt::Key_Down:
        vertical.setPosition(vertical.position() + vertical.increment());
        break;
    default:
        break;
    }
}

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    const QString chosen = AdrockComboBox1->currentText();
    for (const ZoomItem& item : kZoomItems) {
        if (chosen != QString::fromUtf8(item.text))
            continue;
        if (item.setting)
            ppViewer1->setZoomSetting(*item.setting);
        else
            ppViewer1->setZoomPercentage(item.percentage);
        break;
    }
    setActiveControl(NumEdit1);
}

}  // namespace zorva::framework
