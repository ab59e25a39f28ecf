#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"

namespace lf {

// An ordered list of callbacks owned by whoever raises it. Raising calls a
// snapshot, so handlers that subscribe or unsubscribe during a raise change
// only the next raise. Handlers whose engine object is gone are skipped, even
// later in the snapshot of a raise in progress, and dropped at the next raise.
template <class... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler has nothing to call, so it is not added.
    void Subscribe(const Handler& handler) {
        if (handler) Writable().handlers.push_back(handler);
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    void Subscribe(C* object, M method) {
        Subscribe(Handler(object, method));
    }
    // Subscribes a function object; keep the returned handler to unsubscribe it.
    template <class F>
        requires(std::is_invocable_v<F, Args...> &&
                 !std::is_same_v<std::remove_cvref_t<F>, Handler>)
    Handler Subscribe(F&& f) {
        Handler h = Handler::Function(std::forward<F>(f));
        Subscribe(h);
        return h;
    }

    // Removes the last entry equal to the handler, and nothing else.
    void Unsubscribe(const Handler& handler) {
        if (!_list) return;
        for (std::size_t i = _list->handlers.size(); i-- > 0;) {
            if (_list->handlers[i] == handler) {
                // Writable() may copy the list away from a raise in progress,
                // so go by index rather than by an iterator into the old one.
                auto& handlers = Writable().handlers;
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    template <class C, class M>
        requires std::is_member_function_pointer_v<M>
    void Unsubscribe(C* object, M method) {
        Unsubscribe(Handler(object, method));
    }

    void Raise(Args... args) const {
        if (!_list || _list->handlers.empty()) return;
        if (_list->hasExpired) DropExpired();
        // The snapshot stays valid whatever the handlers do, even to this event;
        // so after the calls only the snapshot is touched, never `this`.
        const std::shared_ptr<List> snapshot = _list;
        for (const Handler& h : snapshot->handlers) {
            if (h.Expired())
                snapshot->hasExpired = true;
            else
                h(args...);
        }
    }

    // Both count entries whose object is gone until the next raise drops them.
    bool Empty() const { return !_list || _list->handlers.empty(); }
    std::size_t Count() const { return _list ? _list->handlers.size() : 0; }

private:
    struct List {
        std::vector<Handler> handlers;
        // A raise skipped a handler whose object is gone.
        bool hasExpired = false;
    };

    // Copy on write while a raise holds the current list.
    List& Writable() const {
        if (!_list)
            _list = std::make_shared<List>();
        else if (_list.use_count() > 1)
            _list = std::make_shared<List>(*_list);
        return *_list;
    }
    // Out of line: rare, and it would keep Raise from being inlined.
    [[gnu::noinline]] void DropExpired() const {
        List& list = Writable();
        std::erase_if(list.handlers, [](const Handler& h) { return h.Expired(); });
        list.hasExpired = false;
    }

    // Mutable so that a raise may drop entries that can never be called again.
    mutable std::shared_ptr<List> _list;
};

}  // namespace lf
