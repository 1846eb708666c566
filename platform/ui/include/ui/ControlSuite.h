#pragma once

namespace zorva::ui {

// The control suite's life in the module: initialised at load, before any window exists,
// and finalised by the unload. Finalising drops the controls' translations.
namespace ControlSuite {
void Initialize();
void Finalize();
bool Initialized();
}  // namespace ControlSuite

}  // namespace zorva::ui
