#pragma once

#include <utility>

namespace zorva::core {

// Runs a callable when the scope ends, by return or by exception, unless dismissed:
//
//     core::ScopeGuard undo([&] { m_state = Inactive; });
//     ...work that may throw...
//     undo.dismiss();  // success: keep the new state
//
// The callable must not throw (it may run while an exception is on its way).
template <typename OnExit>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(OnExit onExit) : m_onExit(std::move(onExit)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard()
    {
        if (m_armed)
            m_onExit();
    }

    void dismiss() noexcept { m_armed = false; }

private:
    OnExit m_onExit;
    bool m_armed = true;
};

}  // namespace zorva::core
