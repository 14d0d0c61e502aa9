/*
 * Becomes the display's window manager by asking for the root window's redirected requests. A
 * thread then maps each window after the delay and passes size and position requests on at once.
 * If the connection or the request for that role fails, no thread starts and active() stays false.
 */
#include "support/SlowWindowManager.h"
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

namespace vx::test {

struct SlowWindowManager::State {
    int delayMs = 0;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::atomic<bool> running{false};
    std::thread thread;

    void run()
    {
        while (running) {
            // Polling instead of waiting lets an idle loop notice within about 5 ms that running
            // was cleared.
            xcb_generic_event_t* e = xcb_poll_for_event(connection);
            if (!e) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            switch (e->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(e)->window;
                // Sleeps in the only event thread, so later requests wait too and delays add up.
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
                xcb_map_window(connection, w);
                xcb_flush(connection);
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                auto* r = reinterpret_cast<xcb_configure_request_event_t*>(e);
                uint32_t values[7];
                int n = 0;
                uint16_t mask = 0;
                // X expects only the chosen values, packed in the order of their bits: width and
                // height alone fill values[0] and values[1]. The calls below must keep that order.
                auto add = [&](uint16_t bit, uint32_t v) {
                    if (r->value_mask & bit) {
                        mask |= bit;
                        values[n++] = v;
                    }
                };
                add(XCB_CONFIG_WINDOW_X, uint32_t(r->x));
                add(XCB_CONFIG_WINDOW_Y, uint32_t(r->y));
                add(XCB_CONFIG_WINDOW_WIDTH, r->width);
                add(XCB_CONFIG_WINDOW_HEIGHT, r->height);
                add(XCB_CONFIG_WINDOW_BORDER_WIDTH, r->border_width);
                add(XCB_CONFIG_WINDOW_SIBLING, r->sibling);
                add(XCB_CONFIG_WINDOW_STACK_MODE, r->stack_mode);
                xcb_configure_window(connection, r->window, mask, values);
                xcb_flush(connection);
                break;
            }
            default: break;
            }
            free(e);
        }
    }
};

SlowWindowManager::SlowWindowManager(int delayMs)
    : state_(std::make_unique<State>())
{
    State& s = *state_;
    s.delayMs = delayMs;
    s.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(s.connection))
        return;
    s.root = xcb_setup_roots_iterator(xcb_get_setup(s.connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    // Only one client may hold this redirection, so the checked call fails where a window manager
    // already runs.
    xcb_generic_error_t* error = xcb_request_check(
        s.connection, xcb_change_window_attributes_checked(s.connection, s.root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        free(error);
        return;
    }
    s.running = true;
    s.thread = std::thread([&s] { s.run(); });
}

SlowWindowManager::~SlowWindowManager()
{
    state_->running = false;
    // The thread uses the connection, so it must end before the disconnect; it was never started
    // if setup failed.
    if (state_->thread.joinable())
        state_->thread.join();
    xcb_disconnect(state_->connection);
}

bool SlowWindowManager::active() const
{
    return state_->running;
}

} // namespace vx::test
