#pragma once

#include <QChar>
#include <Qt>

#include <functional>
#include <variant>

class QObject;

namespace zorva::ui {

struct GridColumn;

// Results of a modal window and of a message box. Setting a modal window's result to
// anything but mrNone closes it.
enum ModalResult : int {
    mrNone = 0,
    mrOK = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// What closing a window does; an OnClose handler may change it. The default is Hide.
enum class CloseAction { None, Hide, Free, Minimize };

// Event handler signatures. `sender` is the control (or window) the event happened on.
using NotifyEvent = std::function<void(QObject* sender)>;
// `key` is the typed character; set it to 0 to swallow the key, or to another character to
// hand that one to the control instead.
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
// `key` is the Qt::Key code; set it to 0 to swallow the key (the control then sees neither
// the key nor its character). `shift` holds the modifiers.
using KeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using CloseEvent = std::function<void(QObject* sender, CloseAction& action)>;
// `column` is the grid column whose title was clicked; its grid is column.grid.
using ColumnEvent = std::function<void(GridColumn& column)>;

using EventHandler = std::variant<NotifyEvent, KeyPressEvent, KeyEvent, CloseEvent, ColumnEvent>;

// Events a window's design wires to handlers.
//   control events: OnClick (buttons, menu items, check boxes, radio groups), OnDblClick,
//     OnChange (edits, combo boxes, date edits, check boxes, radio groups, lookups),
//     OnEnter / OnExit (the focus enters / leaves the control or anything inside it),
//     OnKeyDown / OnKeyPress (keys for the control, after the window's key preview);
//     OnTitleClick (ColumnEvent: a column title of a data-bound grid, DataTableView);
//   window events (bound on the window itself): OnCreate (once, before the first show),
//     OnShow (each show), OnClose (CloseEvent), OnDestroy (once, while the whole window
//     still exists; see Form), OnKeyDown / OnKeyPress.
enum class Event {
    OnClick,
    OnDblClick,
    OnChange,
    OnEnter,
    OnExit,
    OnKeyDown,
    OnKeyPress,
    OnTitleClick,
    OnCreate,
    OnShow,
    OnClose,
    OnDestroy,
};

const char* eventName(Event event);

}  // namespace zorva::ui
