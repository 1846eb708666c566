/*
 * Gives each Event value its printable name, used in the error texts of the form bindings.
 */
#include "ui/Events.h"

namespace zorva::ui {

const char* eventName(Event event)
{
    switch (event) {
    case Event::OnClick:
        return "OnClick";
    case Event::OnDblClick:
        return "OnDblClick";
    case Event::OnChange:
        return "OnChange";
    case Event::OnEnter:
        return "OnEnter";
    case Event::OnExit:
        return "OnExit";
    case Event::OnKeyDown:
        return "OnKeyDown";
    case Event::OnKeyPress:
        return "OnKeyPress";
    case Event::OnTitleClick:
        return "OnTitleClick";
    case Event::OnCreate:
        return "OnCreate";
    case Event::OnShow:
        return "OnShow";
    case Event::OnClose:
        return "OnClose";
    case Event::OnDestroy:
        return "OnDestroy";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace zorva::ui
