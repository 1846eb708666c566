// The form's handler table, event bindings and key/focus routing.
#include "ui/Form.h"

#include "KeyRouter.h"
#include "ui/Application.h"
#include "ui/DataTableView.h"
#include "ui/DateEdit.h"
#include "ui/LookupComboBox.h"
#include "ui/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zorva::ui {
namespace {

// Builds "name.Event" for error texts; a null or unnamed control shows as "(unnamed)".
std::string describe(const QObject* control, Event event)
{
    const QString name =
        control && !control->objectName().isEmpty() ? control->objectName() : QStringLiteral("(unnamed)");
    return name.toStdString() + "." + eventName(event);
}

// Gets the alternative H from the handler variant. A different alternative or an empty callable
// both throw logic_error naming the handler and the event, so a handler of the wrong kind fails
// when it runs instead of being skipped.
template <class H>
const H& expect(const EventHandler& handler, const QString& name, Event event)
{
    const H* typed = std::get_if<H>(&handler);
    if (!typed || !*typed)
        throw std::logic_error("handler \"" + name.toStdString() + "\" does not fit " + eventName(event));
    return *typed;
}

// Counts the widget and all its parents: a top-level widget has depth 1 and null has 0.
int depthOf(const QWidget* widget)
{
    int depth = 0;
    for (; widget; widget = widget->parentWidget())
        ++depth;
    return depth;
}

// True when widget is control itself or lies inside it; a null widget, meaning no focus, lies
// inside nothing.
bool inside(const QWidget* control, const QWidget* widget)
{
    return widget && (control == widget || control->isAncestorOf(widget));
}

// Gives a key code for a character changed by OnKeyPress. Return, Tab, Backspace and Escape map to
// their keys, and printable ASCII maps to the key of its upper case, so 'a' gives Qt::Key_A.
// Anything else is Key_unknown.
Qt::Key keyForCharacter(QChar character)
{
    switch (character.unicode()) {
    case '\r':
        return Qt::Key_Return;
    case '\t':
        return Qt::Key_Tab;
    case '\b':
        return Qt::Key_Backspace;
    case 0x1b:
        return Qt::Key_Escape;
    default:
        break;
    }
    const QChar upper = character.toUpper();
    if (upper.unicode() >= 0x20 && upper.unicode() < 0x7f)
        return static_cast<Qt::Key>(upper.unicode());
    return Qt::Key_unknown;
}

}  // namespace

void Form::setHandler(const QString& name, EventHandler handler)
{
    // Replaces any handler of that name; bindings by name pick up the new one the next time they
    // run.
    m_handlers[name] = std::move(handler);
}

bool Form::hasHandler(const QString& name) const
{
    return m_handlers.count(name) > 0;
}

NotifyEvent Form::notifyHandler(const QString& name) const
{
    // Returns an empty callable both for an unknown name and for a handler of another kind,
    // without throwing.
    const auto it = m_handlers.find(name);
    if (it == m_handlers.end())
        return {};
    const NotifyEvent* handler = std::get_if<NotifyEvent>(&it->second);
    return handler ? *handler : NotifyEvent();
}

void Form::bind(QObject* control, Event event, const QString& handlerName)
{
    // An empty name removes the binding instead of binding to nothing.
    if (handlerName.isEmpty()) {
        unbind(control, event);
        return;
    }
    // Connecting comes first, so an unsupported event throws before the table changes; a named
    // binding then drops any direct handler.
    connectEvent(control, event);
    Binding& binding = m_bindings[{control, event}];
    binding.name = handlerName;
    binding.handler = {};
}

void Form::bind(QObject* control, Event event, EventHandler handler)
{
    connectEvent(control, event);
    Binding& binding = m_bindings[{control, event}];
    // The name is cleared so run calls this handler directly instead of looking one up.
    binding.name.clear();
    binding.handler = std::move(handler);
}

void Form::unbind(QObject* control, Event event)
{
    const auto it = m_bindings.find({control, event});
    if (it == m_bindings.end())
        return;
    // The destroyed watch stays in m_watches; a later bind on the same control does not add
    // another one.
    disconnect(it->second.connection);
    m_bindings.erase(it);
}

const Form::Binding* Form::findBinding(const QObject* control, Event event) const
{
    const auto it = m_bindings.find({control, event});
    // An entry whose control has since gone counts as absent.
    return it == m_bindings.end() || !it->second.control ? nullptr : &it->second;
}

QString Form::boundHandlerName(QObject* control, Event event) const
{
    const Binding* binding = findBinding(control, event);
    return binding ? binding->name : QString();
}

const EventHandler& Form::handlerNamed(const QString& name) const
{
    const auto it = m_handlers.find(name);
    if (it == m_handlers.end())
        throw std::logic_error("window \"" + objectName().toStdString() + "\" has no handler \"" + name.toStdString() +
                               "\"");
    return it->second;
}

NotifyEvent Form::boundNotify(QObject* control, Event event) const
{
    const Binding* binding = findBinding(control, event);
    if (!binding)
        return {};
    // A direct handler is checked now and throws if it is not a NotifyEvent; a named one is
    // checked only when called.
    if (binding->name.isEmpty())
        return expect<NotifyEvent>(binding->handler, QStringLiteral("(callable)"), event);
    // Resolved when it runs, so that it always calls what the table holds then.
    QPointer<Form> self(const_cast<Form*>(this));
    const QString name = binding->name;
    // The QPointer makes a call after the form is deleted throw instead of touching a dead form.
    return [self, name, event](QObject* sender) {
        if (!self)
            throw std::logic_error("the window of handler \"" + name.toStdString() + "\" no longer exists");
        const NotifyEvent handler = expect<NotifyEvent>(self->handlerNamed(name), name, event);
        handler(sender);
    };
}

void Form::connectEvent(QObject* control, Event event)
{
    if (!control)
        throw std::invalid_argument(std::string("no control for ") + eventName(event));
    // Each (control, event) pair is connected once; binding again only changes the name or
    // handler.
    if (m_bindings.count({control, event}))
        return;
    auto* widget = qobject_cast<QWidget*>(control);
    auto fireThis = [this, control, event] { fire(control, event); };
    QMetaObject::Connection connection;
    bool supported = true;
    switch (event) {
    case Event::OnCreate:
    case Event::OnShow:
    case Event::OnClose:
    case Event::OnDestroy:
        // Window events can be bound only on the form itself.
        supported = control == this;
        break;
    case Event::OnTitleClick:
        if (auto* grid = qobject_cast<DataTableView*>(control))
            connection = connect(grid, &DataTableView::titleClicked, this,
                                 [this, control](GridColumn* column) { fireTitleClick(control, *column); });
        else
            supported = false;
        break;
    case Event::OnEnter:
    case Event::OnExit:
    case Event::OnKeyDown:
    case Event::OnKeyPress:
        // These need no signal: focusMovedTo and routeKey look the bindings up themselves.
        supported = widget != nullptr;
        break;
    case Event::OnDblClick:
        supported = widget != nullptr;
        // Double clicks arrive through this form's eventFilter.
        if (widget)
            widget->installEventFilter(this);
        break;
    case Event::OnClick:
        // The order matters: check boxes and radio buttons are also QAbstractButtons, so they must
        // be tested before the generic button. A radio fires only when it is turned on.
        if (auto* group = qobject_cast<RadioGroup*>(control))
            connection = connect(group, &RadioGroup::itemIndexChanged, this, fireThis);
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            // As users of check boxes expect: also when code changes the state.
            connection = connect(check, &QCheckBox::toggled, this, fireThis);
        else if (auto* radio = qobject_cast<QRadioButton*>(control))
            connection = connect(radio, &QRadioButton::toggled, this, [fireThis](bool on) {
                if (on)
                    fireThis();
            });
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            connection = connect(button, &QAbstractButton::clicked, this, fireThis);
        else if (auto* action = qobject_cast<QAction*>(control))
            connection = connect(action, &QAction::triggered, this, fireThis);
        else
            supported = false;
        break;
    case Event::OnChange:
        // DateEdit is a QLineEdit, so it is tested first; its OnChange follows the committed
        // value, not each keystroke.
        if (auto* date = qobject_cast<DateEdit*>(control))
            connection = connect(date, &DateEdit::valueChanged, this, fireThis);
        else if (auto* lookup = qobject_cast<LookupComboBox*>(control))
            connection = connect(lookup, &LookupComboBox::keyValueChanged, this, fireThis);
        else if (auto* group = qobject_cast<RadioGroup*>(control))
            connection = connect(group, &RadioGroup::itemIndexChanged, this, fireThis);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            connection = connect(edit, &QLineEdit::textChanged, this, fireThis);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            connection = connect(combo, &QComboBox::currentIndexChanged, this, fireThis);
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            connection = connect(check, &QCheckBox::stateChanged, this, fireThis);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            connection = connect(memo, &QPlainTextEdit::textChanged, this, fireThis);
        else if (auto* rich = qobject_cast<QTextEdit*>(control))
            connection = connect(rich, &QTextEdit::textChanged, this, fireThis);
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            connection = connect(spin, &QSpinBox::valueChanged, this, fireThis);
        else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(control))
            connection = connect(doubleSpin, &QDoubleSpinBox::valueChanged, this, fireThis);
        else if (auto* slider = qobject_cast<QAbstractSlider*>(control))
            connection = connect(slider, &QAbstractSlider::valueChanged, this, fireThis);
        else
            supported = false;
        break;
    }
    // Throws before anything is stored, so a failed bind leaves the table as it was.
    if (!supported)
        throw std::invalid_argument(describe(control, event) + ": no such event on this kind of control");
    // Checked before the new entry is inserted, so each control gets a single destroyed watch.
    const bool known = std::any_of(m_bindings.begin(), m_bindings.end(),
                                   [control](const auto& entry) { return entry.first.first == control; });
    Binding& binding = m_bindings[{control, event}];
    binding.control = control;
    binding.connection = connection;
    // The watch drops every binding of the control when it is destroyed; the form needs none for
    // itself.
    if (control != this && !known)
        m_watches.push_back(connect(control, &QObject::destroyed, this, [this, control] { forgetControl(control); }));
}

void Form::forgetControl(const QObject* control)
{
    // erase returns the next iterator, so entries can be removed while walking.
    for (auto it = m_bindings.begin(); it != m_bindings.end();)
        it = it->first.first == control ? m_bindings.erase(it) : std::next(it);
}

bool Form::run(QObject* control, Event event, const std::function<void(const EventHandler&)>& call)
{
    const Binding* binding = findBinding(control, event);
    // With no binding there is nothing to run, and that counts as success.
    if (!binding)
        return true;
    // Copies: the handler may rebind the control or replace table entries while it runs.
    const QString name = binding->name;
    const EventHandler direct = binding->handler;
    // Returns what Dispatch returns; callers take false as a failed handler that has already been
    // reported.
    return Application::instance().Dispatch(control, [&] {
        if (name.isEmpty()) {
            call(direct);
            return;
        }
        // The name is looked up when the handler runs, and a name missing from the table throws
        // inside Dispatch.
        const EventHandler handler = handlerNamed(name);
        call(handler);
    });
}

bool Form::fire(QObject* control, Event event)
{
    return run(control, event, [control, event](const EventHandler& handler) {
        expect<NotifyEvent>(handler, QString::fromLatin1(eventName(event)), event)(control);
    });
}

bool Form::fireClose(CloseAction& action)
{
    return run(this, Event::OnClose, [this, &action](const EventHandler& handler) {
        expect<CloseEvent>(handler, QStringLiteral("OnClose"), Event::OnClose)(this, action);
    });
}

bool Form::fireKeyDown(QObject* control, int& key, Qt::KeyboardModifiers modifiers)
{
    // key is passed by reference, so OnKeyDown may replace it or set it to 0 to swallow the key.
    return run(control, Event::OnKeyDown, [&](const EventHandler& handler) {
        expect<KeyEvent>(handler, QStringLiteral("OnKeyDown"), Event::OnKeyDown)(control, key, modifiers);
    });
}

bool Form::fireTitleClick(QObject* control, GridColumn& column)
{
    return run(control, Event::OnTitleClick, [&](const EventHandler& handler) {
        expect<ColumnEvent>(handler, QStringLiteral("OnTitleClick"), Event::OnTitleClick)(column);
    });
}

bool Form::fireKeyPress(QObject* control, QChar& key)
{
    return run(control, Event::OnKeyPress, [&](const EventHandler& handler) {
        expect<KeyPressEvent>(handler, QStringLiteral("OnKeyPress"), Event::OnKeyPress)(control, key);
    });
}

QWidget* Form::boundWidget(QWidget* receiver, Event event) const
{
    // Walks from the receiver up to, but not including, the form; only the innermost bound
    // ancestor gets the event.
    for (QWidget* widget = receiver; widget && widget != this; widget = widget->parentWidget())
        if (findBinding(widget, event))
            return widget;
    return nullptr;
}

bool Form::routeKey(QWidget* receiver, QKeyEvent* event)
{
    // The form sees every key when key preview is on, otherwise only keys sent to itself.
    const bool formSees = m_keyPreview || receiver == this;
    const int pressed = event->key();
    int key = pressed;
    // A handler that raises stops the key, as its failure stops what the key would do.
    if (formSees && (!fireKeyDown(this, key, event->modifiers()) || key == 0))
        return true;
    if (QWidget* control = boundWidget(receiver, Event::OnKeyDown))
        if (!fireKeyDown(control, key, event->modifiers()) || key == 0)
            return true;
    // A changed key is sent as a new key event and the original is swallowed. For example, a
    // handler turning Key_Return into Key_Tab makes the receiver get a Tab press. Bypass keeps the
    // router from routing the resent event again.
    if (key != pressed) {
        QKeyEvent changed(QEvent::KeyPress, key, event->modifiers());
        KeyRouter::Bypass bypass;
        QCoreApplication::sendEvent(receiver, &changed);
        return true;
    }
    const QString text = event->text();
    // Keys without text, such as arrows, get no OnKeyPress; false lets the original key go on.
    if (text.isEmpty())
        return false;
    // Only the first character of the event's text is offered to OnKeyPress; a null character
    // swallows the key.
    const QChar typed = text.at(0);
    QChar character = typed;
    if (formSees && (!fireKeyPress(this, character) || character.isNull()))
        return true;
    if (QWidget* control = boundWidget(receiver, Event::OnKeyPress))
        if (!fireKeyPress(control, character) || character.isNull())
            return true;
    if (character != typed) {
        // The resent event carries the new character as its text and a key code derived from it.
        QKeyEvent changed(QEvent::KeyPress, keyForCharacter(character), event->modifiers(), QString(character));
        KeyRouter::Bypass bypass;
        QCoreApplication::sendEvent(receiver, &changed);
        return true;
    }
    return false;
}

void Form::focusMovedTo(QWidget* widget)
{
    // m_focus is the last widget reported, so repeated calls for the same widget fire nothing.
    QWidget* previous = m_focus;
    if (previous == widget)
        return;
    m_focus = widget;
    // Both lists are filled before any handler runs, because handlers may change m_bindings while
    // it is walked. The QPointers skip controls deleted by earlier handlers.
    std::vector<QPointer<QWidget>> exits;
    std::vector<QPointer<QWidget>> enters;
    for (const auto& [key, binding] : m_bindings) {
        auto* control = qobject_cast<QWidget*>(binding.control.data());
        if (!control || control == this)
            continue;
        // A control gets OnExit only when focus leaves it and all its children, and OnEnter only
        // when focus arrives from outside it.
        if (key.second == Event::OnExit && inside(control, previous) && !inside(control, widget))
            exits.push_back(control);
        if (key.second == Event::OnEnter && inside(control, widget) && !inside(control, previous))
            enters.push_back(control);
    }
    // Leaving runs from the innermost control outwards, entering from the outermost in.
    std::sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return depthOf(a) > depthOf(b); });
    std::sort(enters.begin(), enters.end(), [](const auto& a, const auto& b) { return depthOf(a) < depthOf(b); });
    // Stops firing if an earlier handler deleted the form.
    QPointer<Form> self(this);
    for (const QPointer<QWidget>& control : exits)
        if (self && control)
            fire(control, Event::OnExit);
    for (const QPointer<QWidget>& control : enters)
        if (self && control)
            fire(control, Event::OnEnter);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // The double click still goes on to the base filter after the handler runs, so it is not
    // consumed.
    if (event->type() == QEvent::MouseButtonDblClick && findBinding(watched, Event::OnDblClick))
        fire(watched, Event::OnDblClick);
    return QDialog::eventFilter(watched, event);
}

}  // namespace zorva::ui
