#include "framework/NumEdit.h"

#include "framework/NumEditRules.h"

#include <db/DisplayFormat.h>
#include <db/FormatSettings.h>
#include <ui/Application.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace zorva::framework {
namespace {

// The run time's fixed-point form goes no further than 18 decimals.
constexpr int kMaxDecimals = 18;
// QLineEdit keeps this many pixels between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;

QString pattern(int decimals, bool separators)
{
    QString format = separators ? QStringLiteral("#,0") : QStringLiteral("0");
    if (decimals > 0)
        format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return format;
}

// The character a key types, as the edit's filter sees it; null for keys that type
// nothing (arrows, Delete, function keys), which the edit handles unfiltered.
QChar characterOf(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        return QChar(NumEditRules::kCopy);
    if (event->matches(QKeySequence::Paste))
        return QChar(NumEditRules::kPaste);
    if (event->matches(QKeySequence::Cut))
        return QChar(NumEditRules::kCut);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace:
        return modifiers & Qt::ControlModifier ? QChar(0x7f) : QChar(NumEditRules::kBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QLatin1Char('\r');
    case Qt::Key_Escape:
        return QChar(0x1b);
    default:
        break;
    }
    if (modifiers == Qt::ControlModifier)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? QChar(char16_t(key - Qt::Key_A + 1)) : QChar();
    if (modifiers != Qt::NoModifier || event->text().isEmpty())
        return {};
    const QChar typed = event->text().at(0);
    return typed.isPrint() ? typed : QChar();
}

bool isControlCharacter(QChar key)
{
    return key.unicode() < 0x20;
}

// The window going away or coming back, or a menu opening or closing, is neither entering
// nor leaving the edit.
bool movesBetweenControls(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    writeText(0);
}

TNumEdit::~TNumEdit() = default;

double TNumEdit::Value() const
{
    const QString current = text();
    if (!objectName().isEmpty() && current == objectName())
        return 0;
    return NumEditRules::valueFromText(current, db::FormatSettings::current().decimalSeparator);
}

void TNumEdit::setValue(double value)
{
    writeText(value);
}

void TNumEdit::setDecimals(int decimals)
{
    const double value = Value();
    FDecimals = std::clamp(decimals, 0, kMaxDecimals);
    writeText(value);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    FAlignment = horizontal == Qt::AlignLeft || horizontal == Qt::AlignHCenter ? horizontal : Qt::AlignRight;
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    FShowSeparator = show;
    update();
}

QString TNumEdit::formattedText() const
{
    return db::FormatFloat(pattern(FDecimals, FShowSeparator), Value());
}

void TNumEdit::writeText(double value)
{
    setText(db::FormatFloat(pattern(FDecimals, false), value));
    if (hasFocus())
        selectAll();
    update();
}

bool TNumEdit::inRange(double value) const
{
    if (FMinValue == 0 && FMaxValue == 0)
        return true;
    return value >= FMinValue && value <= FMaxValue;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    const bool entering = movesBetweenControls(event);
    if (entering)
        writeText(Value());
    QLineEdit::focusInEvent(event);
    if (entering) {
        selectAll();
        m_selectOnPress = event->reason() == Qt::MouseFocusReason;
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    const bool leaving = movesBetweenControls(event);
    m_selectOnPress = false;
    if (!leaving || inRange(Value())) {
        update();
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (FOnOutOfRange)
        ui::Application::instance().Dispatch(this, [this] { FOnOutOfRange(this); });
    else
        QApplication::beep();
    selectAll();
    // Taking the focus back while it moves away: the control it was going to never
    // receives it, so its window sees no exit from this edit.
    setFocus(Qt::OtherFocusReason);
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    const bool select = m_selectOnPress && event->button() == Qt::LeftButton;
    m_selectOnPress = false;
    QLineEdit::mousePressEvent(event);
    if (select)
        selectAll();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar key = characterOf(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    applyKey(key, event);
}

void TNumEdit::applyKey(QChar key, QKeyEvent* event)
{
    NumEditRules::State state;
    state.text = text();
    state.selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    state.selLength = hasSelectedText() ? int(selectedText().size()) : 0;
    state.decimals = FDecimals;
    state.decimalSeparator = db::FormatSettings::current().decimalSeparator;
    const NumEditRules::Outcome outcome = NumEditRules::filterKey(key, state);

    if (outcome.beep)
        QApplication::beep();
    if (outcome.text != state.text)
        setText(outcome.text);
    if (outcome.text != state.text || outcome.selStart != state.selStart || outcome.selLength != state.selLength) {
        if (outcome.selLength > 0)
            setSelection(outcome.selStart, outcome.selLength);
        else
            setCursorPosition(outcome.selStart);
    }
    event->accept();
    if (outcome.key.isNull())
        return;
    if (isControlCharacter(outcome.key))
        QLineEdit::keyPressEvent(event);  // Backspace and the clipboard keys
    else
        insert(QString(outcome.key));
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    // The same place the edit puts its text while focused, so the text does not jump.
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QString shown = formattedText();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    int x = area.left() + kHorizontalMargin;
    if (FAlignment == Qt::AlignRight)
        x = area.right() - width - kHorizontalMargin;
    else if (FAlignment == Qt::AlignHCenter)
        x = (area.left() + area.right() + 1 - width) / 2;
    const int top = area.top() + (area.height() - metrics.height() + 1) / 2;

    painter.setClipRect(area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(x, top + metrics.ascent(), shown);
}

}  // namespace zorva::framework
