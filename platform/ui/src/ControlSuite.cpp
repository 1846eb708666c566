#include "ui/ControlSuite.h"

#include "ui/Application.h"
#include "ui/ControlLocalizer.h"

namespace zorva::ui::ControlSuite {
namespace {
bool g_initialized = false;
}

void Initialize()
{
    // The controls need the Qt application; the module's application object provides it.
    Application::instance();
    g_initialized = true;
}

void Finalize()
{
    if (ControlLocalizer* localizer = ControlLocalizer::current())
        localizer->setActive(false);
    g_initialized = false;
}

bool Initialized()
{
    return g_initialized;
}

}  // namespace zorva::ui::ControlSuite
